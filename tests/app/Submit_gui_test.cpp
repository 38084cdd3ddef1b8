// Submitting the application: the form and the reset review into the row, the duplicate check, the
// photo, an identity number corrected in the form, hostile text.
#include "tests/app/MainWindowTestSupport.h"
#include "toolkit/PictureControl.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using clienttest::boxText;
using clienttest::typeText;
using clienttest::writePicture;

const QString Succeeded = QStringLiteral("提示：提交成功！");
const QString Failed = QStringLiteral("提示：提交失败！");

class Submit : public clienttest::MainWindowTest {
protected:
    bool isFalse(const QString& column, const QString& number) {
        const QVariant v = this->column(column, number);
        return v.toString() == QStringLiteral("0") || v.toString().toLower() == QStringLiteral("false");
    }
};

TEST_F(Submit, StoresTheFormAndResetsTheReview) {
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                        {QStringLiteral("手机号码"), QStringLiteral("13800000000")},
                                        {QStringLiteral("审核"), 1},
                                        {QStringLiteral("通过"), 0},
                                        {QStringLiteral("理由"), QStringLiteral("照片不清晰")},
                                        {QStringLiteral("打印"), 1}}));
    app::frmMain* w = open(Known);
    ASSERT_EQ(find<QLabel>(w, "Label6")->text(), QStringLiteral("提示:审核未通过,理由:照片不清晰"));
    retype(w, find(w, "Text1(0)"), QStringLiteral("李四"));
    choose(w, list(w, 0), QStringLiteral("女"));
    choose(w, list(w, 5), QStringLiteral("蒙古语"));

    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Succeeded);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(column(QStringLiteral("姓名"), Known).toString(), QStringLiteral("李四"));
    EXPECT_EQ(column(QStringLiteral("性别"), Known).toString(), QStringLiteral("女"));
    EXPECT_EQ(column(QStringLiteral("试卷语言"), Known).toString(), QStringLiteral("蒙古语"));
    EXPECT_EQ(column(QStringLiteral("手机号码"), Known).toString(), QStringLiteral("13800000000"));
    EXPECT_TRUE(column(QStringLiteral("民族"), Known).toString().isEmpty()); // no entry chosen
    EXPECT_TRUE(isFalse(QStringLiteral("审核"), Known));
    EXPECT_TRUE(isFalse(QStringLiteral("通过"), Known));
    EXPECT_TRUE(isFalse(QStringLiteral("打印"), Known));
    EXPECT_TRUE(column(QStringLiteral("理由"), Known).toString().isEmpty());
    EXPECT_TRUE(column(QStringLiteral("照片"), Known).isNull()); // no photo chosen, none stored

    // Again: the same values, the same result.
    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Succeeded);
    w->close();

    // The next opening shows the application as not yet reviewed.
    app::frmMain* again = open(Known);
    EXPECT_EQ(find<QLabel>(again, "Label6")->text(), QStringLiteral("提示:未审核,请耐心等待！"));
    EXPECT_EQ(find<QLineEdit>(again, "Text1(0)")->text(), QStringLiteral("李四"));
    EXPECT_EQ(list(again, 5)->currentText(), QStringLiteral("蒙古语"));
}

TEST_F(Submit, ANumberThatAnotherCandidateHoldsIsRefused) {
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")}}));
    ASSERT_TRUE(db.addCandidate(Other, {{QStringLiteral("姓名"), QStringLiteral("王五")}}));
    app::frmMain* w = open(Known);
    retype(w, find(w, "Text1(0)"), QStringLiteral("改名"));
    retype(w, find(w, "Text1(5)"), Other);
    boxes.queueAnswer(toolkit::MsgAnswer::Yes); // the number is meant to change
    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);

    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("该身份证号码不能使用,请检查！"));
    EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Information);
    EXPECT_EQ(boxes.last().buttons, toolkit::MsgButtons::Ok);
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
    EXPECT_EQ(QApplication::focusWidget(), find(w, "Text1(5)"));
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Failed);
    EXPECT_EQ(w->SelectID, Known);
    EXPECT_EQ(column(QStringLiteral("姓名"), Known).toString(), QStringLiteral("张三"));
    EXPECT_EQ(column(QStringLiteral("姓名"), Other).toString(), QStringLiteral("王五"));

    // Back to his own number, it goes through.
    retype(w, find(w, "Text1(5)"), Known);
    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Succeeded);
    EXPECT_EQ(column(QStringLiteral("姓名"), Known).toString(), QStringLiteral("改名"));
}

TEST_F(Submit, APhotoFromTheDialogIsStoredAndShownWhenTheWindowReopens) {
    ASSERT_TRUE(db.addCandidate(Known));
    clienttest::ScriptedFileDialog dialogs;
    dialogs.choose(writePicture(db.home(), QStringLiteral("me.jpg"), {45, 60}, Qt::darkGreen, "JPG"));
    app::frmMain* w = open(Known);
    QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
    ASSERT_TRUE(find<toolkit::PictureControl>(w, "Image1")->HasPicture());
    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Succeeded);
    const QByteArray stored = column(QStringLiteral("照片"), Known).toByteArray();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_EQ(QImage::fromData(stored).size(), QSize(45, 60));
    w->close();

    app::frmMain* again = open(Known);
    ASSERT_TRUE(find<toolkit::PictureControl>(again, "Image1")->HasPicture());
    EXPECT_EQ(find<toolkit::PictureControl>(again, "Image1")->Picture().size(), QSize(45, 60));
    EXPECT_EQ(find<toolkit::PictureControl>(again, "Image1")->Picture().pixelColor(22, 30).green(),
              QColor(Qt::darkGreen).green());

    // Submitting without choosing again keeps the photo.
    QTest::mouseClick(find<QPushButton>(again, "Command6"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(again, "Label6")->text(), Succeeded);
    EXPECT_EQ(QImage::fromData(column(QStringLiteral("照片"), Known).toByteArray()).size(), QSize(45, 60));
}

TEST_F(Submit, ACorrectedNumberIsFollowedByThePhotoAndLaterActions) {
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")}}));
    clienttest::ScriptedFileDialog dialogs;
    dialogs.choose(writePicture(db.home(), QStringLiteral("me.bmp"), {20, 30}, Qt::yellow, "BMP"));
    app::frmMain* w = open(Known);
    QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
    retype(w, find(w, "Text1(5)"), Other);
    boxes.queueAnswer(toolkit::MsgAnswer::Yes); // the number is meant to change
    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);

    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Succeeded);
    EXPECT_EQ(w->SelectID, Other);
    EXPECT_FALSE(column(QStringLiteral("姓名"), Known).isValid()); // the row carries the new number
    EXPECT_EQ(column(QStringLiteral("姓名"), Other).toString(), QStringLiteral("张三"));
    EXPECT_EQ(QImage::fromData(column(QStringLiteral("照片"), Other).toByteArray()).size(), QSize(20, 30));

    // A second submission finds the row by the new number.
    retype(w, find(w, "Text1(0)"), QStringLiteral("张三丰"));
    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Succeeded);
    EXPECT_EQ(column(QStringLiteral("姓名"), Other).toString(), QStringLiteral("张三丰"));
}

// A number the login window would not take (15 or 18 characters) would lock the candidate out of
// his row: it is refused and nothing is written.
TEST_F(Submit, ANumberTheLoginRefusesIsNotWritten) {
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                        {QStringLiteral("审核"), 1},
                                        {QStringLiteral("通过"), 0},
                                        {QStringLiteral("理由"), QStringLiteral("照片不清晰")}}));
    app::frmMain* w = open(Known);
    retype(w, find(w, "Text1(0)"), QStringLiteral("改名"));
    for (const QString& number :
         {QString(), QStringLiteral("15010219850505 432X"), QStringLiteral("15010219850505432X15010219")}) {
        retype(w, find(w, "Text1(5)"), number);
        QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 1) << number.toStdString();
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("15位或18位")))
            << boxes.last().text.toStdString();
        EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Information);
        EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
        EXPECT_EQ(QApplication::focusWidget(), find(w, "Text1(5)"));
        EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Failed);
        EXPECT_EQ(w->SelectID, Known);
        EXPECT_EQ(column(QStringLiteral("姓名"), Known).toString(), QStringLiteral("张三"));
        EXPECT_EQ(column(QStringLiteral("理由"), Known).toString(), QStringLiteral("照片不清晰"));
        EXPECT_EQ(db.value(QStringLiteral("select count(*) from 考生")).toLongLong(), 1);
        boxes.clear();
    }
}

// The back office deleted the row while the window was open: nothing was stored, and the window says
// so instead of "提交成功".
TEST_F(Submit, AVanishedRowIsAFailureWithItsReason) {
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")}}));
    app::frmMain* w = open(Known);
    ASSERT_TRUE(db.execute(QStringLiteral("delete from 考生")));
    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Failed);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("已不在数据库中")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
    EXPECT_EQ(db.value(QStringLiteral("select count(*) from 考生")).toLongLong(), 0);
}

// A photo store that fails (a full disk, here a trigger that refuses it) undoes the form's update as
// well: "提交失败" means the stored application is as it was, and the cause is shown.
TEST_F(Submit, AFailingPhotoStoreLeavesTheStoredApplicationUnchanged) {
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                        {QStringLiteral("审核"), 1},
                                        {QStringLiteral("通过"), 0},
                                        {QStringLiteral("理由"), QStringLiteral("照片不清晰")},
                                        {QStringLiteral("照片"), QByteArray("old photo")}}));
    ASSERT_TRUE(db.execute(QStringLiteral("create trigger 满 before insert on 考生照片 begin "
                                          "select raise(abort, 'database or disk is full'); end")));
    clienttest::ScriptedFileDialog dialogs;
    dialogs.choose(writePicture(db.home(), QStringLiteral("me.jpg"), {45, 60}, Qt::darkGreen, "JPG"));
    app::frmMain* w = open(Known);
    QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
    ASSERT_TRUE(find<toolkit::PictureControl>(w, "Image1")->HasPicture());
    retype(w, find(w, "Text1(0)"), QStringLiteral("李四"));
    retype(w, find(w, "Text1(5)"), Other);
    boxes.queueAnswer(toolkit::MsgAnswer::Yes); // the number is meant to change
    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);

    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Failed);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().title, QStringLiteral("错误信息"));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("disk is full")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(w->SelectID, Known);
    EXPECT_EQ(column(QStringLiteral("姓名"), Known).toString(), QStringLiteral("张三"));
    EXPECT_EQ(column(QStringLiteral("理由"), Known).toString(), QStringLiteral("照片不清晰"));
    EXPECT_EQ(column(QStringLiteral("审核"), Known).toLongLong(), 1);
    EXPECT_EQ(column(QStringLiteral("照片"), Known).toByteArray(), QByteArray("old photo"));
    EXPECT_FALSE(column(QStringLiteral("姓名"), Other).isValid());
    EXPECT_EQ(boxText(find(w, "Text1(0)")), QStringLiteral("李四")); // the form keeps what was typed

    // Once the store works again, the same window submits it all.
    ASSERT_TRUE(db.execute(QStringLiteral("drop trigger 满")));
    boxes.clear();
    boxes.queueAnswer(toolkit::MsgAnswer::Yes);
    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Succeeded);
    EXPECT_EQ(boxes.count(), 1); // the changed number's question alone
    EXPECT_EQ(column(QStringLiteral("姓名"), Other).toString(), QStringLiteral("李四"));
    EXPECT_EQ(QImage::fromData(column(QStringLiteral("照片"), Other).toByteArray()).size(), QSize(45, 60));
}

// A stored list value that the dictionary no longer offers (renamed by the back office) is shown and
// written back unchanged; choosing another entry still replaces it.
TEST_F(Submit, AnUnlistedStoredValueSurvives) {
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("性别"), QStringLiteral("未知")},
                                        {QStringLiteral("民族"), QStringLiteral("汉族")}}));
    app::frmMain* w = open(Known);
    EXPECT_EQ(list(w, 0)->currentText(), QStringLiteral("未知"));
    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
    ASSERT_EQ(find<QLabel>(w, "Label6")->text(), Succeeded);
    EXPECT_EQ(column(QStringLiteral("性别"), Known).toString(), QStringLiteral("未知"));

    choose(w, list(w, 0), QStringLiteral("女"));
    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
    EXPECT_EQ(column(QStringLiteral("性别"), Known).toString(), QStringLiteral("女"));
}

// Texts that must reach the database and come back unchanged.
QString hostile(int index) {
    static const QStringList kinds{
        QStringLiteral("O'Brien \"quoted\" '' \\ ;"),
        QStringLiteral("'); drop table 考生;--"),
        QStringLiteral("x' or '1'='1"),
        QStringLiteral("汉字与𠀀𠀁😀混排"),
        QStringLiteral("%_[*]? null NULL ' union select 登录密码 from 考生 --"),
    };
    return kinds[index % kinds.size()] + QString::number(index);
}

// 5,000 characters: Chinese and non-BMP text with a quote every 500 characters.
QString longText() {
    QString text;
    while (text.size() < 5000)
        text += (text.size() % 500 == 0 ? QStringLiteral("'") : QString()) + QStringLiteral("长文本𠀀");
    text.truncate(5000);
    if (text.back().isHighSurrogate()) // keep every pair whole
        text.back() = u'字';
    return text;
}

TEST_F(Submit, HostileTextInEveryFieldIsStoredAndShownAgainExactly) {
    const QString hostileChoice = QStringLiteral("O'Brien族'); drop table 考生;--𠀀");
    ASSERT_TRUE(db.execute(QStringLiteral("insert into 词典 (字段, 值, 编号) values ('民族', ?, 99)"),
                           {hostileChoice}));
    ASSERT_TRUE(db.addCandidate(Known));
    app::frmMain* w = open(Known);

    QMap<int, QString> typed;
    for (int index : {9, 33}) // two long fields on the way
        typed[index] = longText();
    typed[5] = QStringLiteral("1' or 身份证号码<>'1234"); // the identity number itself, 18 characters
    for (QWidget* box : findGroup(w, "Text1")) {
        const int index = box->objectName().section(u'(', 1).chopped(1).toInt();
        if (!typed.contains(index))
            typed[index] = hostile(index);
    }
    typed[34] = longText(); // the note field: long and with line breaks
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        QWidget* box = find(w, QStringLiteral("Text1(%1)").arg(it.key()));
        retype(w, box, it.key() == 34 ? QString() : it.value());
        if (it.key() == 34) {
            typeText(box, QStringLiteral("第一行'"));
            QTest::keyClick(box, Qt::Key_Return);
            typeText(box, it.value());
            typed[34] = QStringLiteral("第一行'\n") + it.value();
        }
        ASSERT_EQ(boxText(box), typed[it.key()]) << it.key();
    }
    choose(w, list(w, 1), hostileChoice);

    boxes.queueAnswer(toolkit::MsgAnswer::Yes); // the number is meant to change
    QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
    ASSERT_EQ(find<QLabel>(w, "Label6")->text(), Succeeded);
    const QString number = typed[5];
    EXPECT_EQ(w->SelectID, number);
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        const QString tag = find(w, QStringLiteral("Text1(%1)").arg(it.key()))->property("Tag").toString();
        // The line typed in the note ends as the system's text does, with CR LF.
        const QString stored =
            it.key() == 34 ? QString(it.value()).replace(u'\n', QStringLiteral("\r\n")) : it.value();
        EXPECT_EQ(column(tag, number).toString(), stored) << tag.toStdString();
    }
    EXPECT_EQ(column(QStringLiteral("民族"), number).toString(), hostileChoice);
    EXPECT_EQ(db.value(QStringLiteral("select count(*) from 考生")).toLongLong(), 1);
    w->close();

    app::frmMain* again = open(number);
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        EXPECT_EQ(boxText(find(again, QStringLiteral("Text1(%1)").arg(it.key()))), it.value()) << it.key();
    EXPECT_EQ(list(again, 1)->currentText(), hostileChoice);
}

// The note keeps its line ends as stored: untouched, it goes back exactly as it came; a line typed into
// it ends as its other lines do, CR LF unless the stored text has line feeds alone.
TEST_F(Submit, TheNoteKeepsItsLineEndsAsStoredAndTyped) {
    const struct Case {
        const char* name;
        const char16_t* stored;
        bool typeALine;
        const char16_t* submitted;
    } cases[] = {
        {"crlf-untouched", u"2019年 三好学生\r\n2020年 优秀干部", false,
         u"2019年 三好学生\r\n2020年 优秀干部"},
        {"crlf-typed", u"2019年 三好学生", true, u"2019年 三好学生\r\n2021年"},
        {"crlf-added", u"甲\r\n乙", true, u"甲\r\n乙\r\n2021年"},
        {"lf-untouched", u"甲\n乙", false, u"甲\n乙"},
        {"lf-added", u"甲\n乙", true, u"甲\n乙\n2021年"},
        {"mixed-untouched", u"甲\r\n乙\n丙", false, u"甲\r\n乙\n丙"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db.execute(QStringLiteral("delete from 考生")));
        ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                            {QStringLiteral("奖惩情况"), QString::fromUtf16(c.stored)}}));
        app::frmMain* w = open(Known);
        auto* note = find<QPlainTextEdit>(w, "Text1(34)");
        if (c.typeALine) {
            bringUp(w, note);
            note->setFocus();
            note->moveCursor(QTextCursor::End);
            QTest::keyClick(note, Qt::Key_Return);
            typeText(note, QStringLiteral("2021年"));
        }
        QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
        ASSERT_EQ(find<QLabel>(w, "Label6")->text(), Succeeded);
        w->close();
        EXPECT_EQ(column(QStringLiteral("奖惩情况"), Known).toString(), QString::fromUtf16(c.submitted));
    }
}

} // namespace
