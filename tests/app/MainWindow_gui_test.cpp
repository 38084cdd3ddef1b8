// The application window: pages and bound controls, lists, the loaded row, paging, the buttons and
// status line of each exam phase, choosing a photo.
#include "tests/app/MainWindowTestSupport.h"
#include "toolkit/PictureControl.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>

namespace {

using clienttest::writePicture;

// Carries the cases that need no parameter. Each test puts its row into the database first and
// only then calls open(), because the checks read the window as it stands right after opening,
// without any reload. The table of phases further down has a fixture class of its own, since it
// also needs the parameter interface.
class MainWindow : public clienttest::MainWindowTest {};

TEST_F(MainWindow, HasEveryBoundControlOnItsPage) {
    ASSERT_TRUE(db.addCandidate(Known));
    app::frmMain* w = open(Known);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("青岚"));
    EXPECT_EQ(w->size(), QSize(599, 482));
    EXPECT_EQ(findGroup(w, "Frame1").size(), 5);
    // The groups add up to the bound column count checked below: 55 boxes and 10 lists make 65.
    // The index in a name is not a position, as Text1(59) exists in a group of 55.
    EXPECT_EQ(findGroup(w, "Text1").size(), 55);
    EXPECT_EQ(findGroup(w, "Combo1").size(), 10);

    // Every application column of 考生 is bound exactly once.
    QStringList tags;
    // Both groups go into one list, so a column may be bound to a text box or to a drop-down list,
    // but not to both.
    for (const char* group : {"Text1", "Combo1"})
        for (QWidget* c : findGroup(w, group))
            tags << c->property("Tag").toString();
    // Names listed here are left out of the comparison. A column added to the table must either
    // get a control with its name as Tag or be entered here, otherwise the count and the
    // comparison below fail.
    const QStringList notBound{QStringLiteral("登录密码"), QStringLiteral("照片"),   QStringLiteral("审核"),
                               QStringLiteral("通过"),     QStringLiteral("理由"),   QStringLiteral("打印"),
                               QStringLiteral("考场编号"), QStringLiteral("座位号"), QStringLiteral("签名"),
                               QStringLiteral("提交时间")};
    QStringList columns;
    // Reads one column name per query, moving the offset up by one. The loop has no bound of its
    // own: it ends when the offset passes the last column and the query yields an invalid value.
    for (int i = 0;; ++i) {
        const QVariant name =
            db.value(QStringLiteral("select name from pragma_table_info('考生') limit 1 offset ?"), {i});
        if (!name.isValid())
            break;
        if (!notBound.contains(name.toString()))
            columns << name.toString();
    }
    EXPECT_EQ(columns.size(), 65);
    // Sorting makes the comparison independent of tab, index and table order. Duplicates stay in
    // the lists, so a column bound twice fails just as a column bound nowhere does.
    tags.sort();
    columns.sort();
    EXPECT_EQ(tags, columns);

    for (QWidget* c : findGroup(w, "Combo1"))
        EXPECT_FALSE(qobject_cast<QComboBox*>(c)->isEditable());
    // The cast yields null for any other class, so this pins Text1(34) as a multi-line box while
    // other members of the group are QLineEdit. Code that walks Text1 can't assume a single widget
    // class.
    EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(find(w, "Text1(34)")));
    EXPECT_EQ(find(w, "Text1(34)")->geometry(), QRect(36, 336, 539, 65));
    EXPECT_EQ(find(w, "Text1(5)")->property("Tag").toString(), QStringLiteral("身份证号码"));
    EXPECT_EQ(find(w, "Text1(5)")->parentWidget(), find(w, "Frame1(0)"));
    EXPECT_EQ(find(w, "Text1(5)")->geometry(), QRect(172, 280, 369, 19));
    EXPECT_EQ(find(w, "Text1(40)")->property("Tag").toString(), QStringLiteral("何年何月至何年何月11"));
    // The mask keeps just the horizontal centre bit, so the vertical alignment may be anything.
    EXPECT_EQ(find<QLineEdit>(w, "Text1(40)")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(find(w, "Text1(59)")->property("Tag").toString(), QStringLiteral("证明人25"));
    EXPECT_EQ(find(w, "Text1(59)")->geometry(), QRect(461, 291, 97, 19));
    EXPECT_EQ(find(w, "Combo1(9)")->parentWidget(), find(w, "Frame1(3)"));
    EXPECT_EQ(find<toolkit::PictureControl>(w, "Image1")->geometry(), QRect(172, 16, 103, 137));
    EXPECT_TRUE(find<toolkit::PictureControl>(w, "Image1")->Stretch());
    EXPECT_EQ(find<QPushButton>(w, "Command12")->geometry(), QRect(280, 132, 47, 21));
    EXPECT_EQ(find<QPushButton>(w, "Command9")->objectName(), QStringLiteral("Command9"));
    EXPECT_EQ(find<QPushButton>(w, "Command9")->geometry(), QRect(441, 432, 88, 25));
    EXPECT_EQ(find<QLabel>(w, "Label6")->pos(), QPoint(8, 464));
    EXPECT_EQ(find(w, "Text1(22)")->property("Tag").toString(), QStringLiteral("专业技术资格取得时间"));
}

TEST_F(MainWindow, ListsOfferTheDictionaryInNumberOrderAndShowTheStoredRow) {
    // Added after the entries the fixture already holds, but with number 0. It must therefore come
    // first in the list, which shows that the order follows 编号 and not the order of insertion.
    ASSERT_TRUE(db.execute(QStringLiteral("insert into 词典 (字段, 值, 编号) values ('性别', '未说明', 0)")));
    // This field name matches no bound column, so its value must not turn up in any of the lists.
    ASSERT_TRUE(db.execute(QStringLiteral("insert into 词典 (字段, 值, 编号) values ('无此列', '孤立', 1)")));
    // The row mixes the cases a control has to cope with: a value from the list, a value the
    // dictionary lacks, a text with a line break, and columns that are left unset.
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("王五")},
                                        {QStringLiteral("性别"), QStringLiteral("女")},
                                        {QStringLiteral("民族"), QStringLiteral("不在列表中")},
                                        {QStringLiteral("奖惩情况"), QStringLiteral("一行\n两行")},
                                        {QStringLiteral("证明人15"), QStringLiteral("赵六")}}));
    app::frmMain* w = open(Known);
    QStringList entries;
    for (int i = 0; i < list(w, 0)->count(); ++i)
        entries << list(w, 0)->itemText(i);
    // Comparing the whole list checks the order and also that entries of other fields are not
    // mixed in.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("未说明"), QStringLiteral("男"), QStringLiteral("女")}));
    for (QWidget* c : findGroup(w, "Combo1"))
        EXPECT_EQ(qobject_cast<QComboBox*>(c)->findText(QStringLiteral("孤立")), -1);

    EXPECT_EQ(find<QLineEdit>(w, "Text1(0)")->text(), QStringLiteral("王五"));
    EXPECT_EQ(find<QLineEdit>(w, "Text1(5)")->text(), Known);
    EXPECT_EQ(find<QLineEdit>(w, "Text1(10)")->text(), QStringLiteral("赵六"));
    EXPECT_EQ(find<QPlainTextEdit>(w, "Text1(34)")->toPlainText(), QStringLiteral("一行\n两行"));
    EXPECT_EQ(list(w, 0)->currentText(), QStringLiteral("女"));
    EXPECT_EQ(list(w, 1)->currentText(), QStringLiteral("不在列表中")); // shown though the list lacks it
    EXPECT_EQ(list(w, 2)->currentIndex(), -1);                          // nothing stored
}

TEST_F(MainWindow, PagesToBothEndsWithTheButtonsDisabledThere) {
    ASSERT_TRUE(db.addCandidate(Known));
    app::frmMain* w = open(Known);
    // Demands that the given frame is visible and the other four are not, so two pages showing at
    // once fail as well. isVisible() is true only while the window itself is shown, which open()
    // has seen to.
    auto onTop = [&](int page) {
        for (int i = 0; i < 5; ++i)
            if (find(w, QStringLiteral("Frame1(%1)").arg(i))->isVisible() != (i == page))
                return false;
        return true;
    };
    EXPECT_EQ(w->CurrentPage, 0);
    EXPECT_TRUE(onTop(0));
    EXPECT_FALSE(find<QPushButton>(w, "Command2")->isEnabled());
    EXPECT_TRUE(find<QPushButton>(w, "Command3")->isEnabled());
    // Each click must move exactly one page. Command2 is enabled from page 1 on, while Command3
    // goes off on arriving at page 4, where page < 4 turns false.
    for (int page = 1; page <= 4; ++page) {
        QTest::mouseClick(find<QPushButton>(w, "Command3"), Qt::LeftButton);
        EXPECT_EQ(w->CurrentPage, page);
        EXPECT_TRUE(onTop(page));
        EXPECT_TRUE(find<QPushButton>(w, "Command2")->isEnabled());
        EXPECT_EQ(find<QPushButton>(w, "Command3")->isEnabled(), page < 4);
    }
    QTest::mouseClick(find<QPushButton>(w, "Command3"), Qt::LeftButton); // disabled: nothing happens
    EXPECT_EQ(w->CurrentPage, 4);
    // Starts at 3 because the click on the disabled button left the window on page 4. The last
    // round arrives at page 0 and expects Command2 to be off again.
    for (int page = 3; page >= 0; --page) {
        QTest::mouseClick(find<QPushButton>(w, "Command2"), Qt::LeftButton);
        EXPECT_EQ(w->CurrentPage, page);
        EXPECT_TRUE(onTop(page));
        EXPECT_TRUE(find<QPushButton>(w, "Command3")->isEnabled());
        EXPECT_EQ(find<QPushButton>(w, "Command2")->isEnabled(), page > 0);
    }
}

// One row of the phase table: the stored state first, then what the window must show for it. The
// last three members have defaults, so a row names them only where it departs from a submitted,
// unseated application with a red status line.
struct PhaseRow {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char16_t* phase;
    // Otherwise the value stored in 审核. With -1 nothing is inserted, and passed, reason, filled
    // and seated have no effect.
    int reviewed; // -1: the candidate has no row
    int passed;
    const char16_t* reason;
    bool submit;
    bool print;
    const char16_t* status;
    bool success = false; // shown in the colour of a success
    bool filled = true;   // an application has been submitted (姓名 holds a name)
    bool seated = false;  // a room and a seat are assigned
};

class MainWindowPhase : public clienttest::MainWindowTest, public ::testing::WithParamInterface<PhaseRow> {};

TEST_P(MainWindowPhase, SetsTheButtonsAndTheStatusLine) {
    const PhaseRow& r = GetParam();
    // The row has to be complete before the window opens, as nothing below makes the window read
    // it again.
    if (r.reviewed >= 0) {
        testsupport::RegistrationFixture::Columns columns{
            {QStringLiteral("审核"), r.reviewed},
            {QStringLiteral("通过"), r.passed},
            {QStringLiteral("理由"), QString::fromUtf16(r.reason)}};
        // Without this column the same flags count as not submitted: the first two rows of the
        // table differ in the input only here, yet expect different status texts.
        if (r.filled)
            columns.append({QStringLiteral("姓名"), QStringLiteral("张三")});
        if (r.seated)
            columns << qMakePair(QStringLiteral("考场编号"), QVariant(2))
                    << qMakePair(QStringLiteral("座位号"), QVariant(7));
        ASSERT_TRUE(db.addCandidate(Known, columns));
    }
    // Process-wide state rather than a property of the window, so it is set before the window is
    // created.
    app::Runtime::ExamPhase = QString::fromUtf16(r.phase);
    app::frmMain* w = open(Known);
    EXPECT_EQ(find<QPushButton>(w, "Command6")->isEnabled(), r.submit);
    EXPECT_EQ(find<QPushButton>(w, "Command9")->isEnabled(), r.print);
    auto* line = find<QLabel>(w, "Label6");
    EXPECT_EQ(line->text(), QString::fromUtf16(r.status));
    // The colour is taken from the label's palette, so a colour set by other means, such as rich
    // text, would not be seen here. Green stands for reviewed and passed; the other outcomes are
    // red.
    const QColor colour = line->palette().color(QPalette::WindowText);
    EXPECT_EQ(colour, r.success ? QColor(0, 128, 0) : QColor(Qt::red)) << colour.name().toStdString();
}

// The rows separate what each output depends on. In PrintingNotReviewed 审核 is 0 and 通过 is 1:
// printing is enabled although the status says not reviewed, so the button follows 通过 and the
// phase, while the text follows 审核. Submitting is possible only during 报名 and ends once the
// candidate has passed. A seat changes the wording but neither button.
INSTANTIATE_TEST_SUITE_P(
    Table, MainWindowPhase,
    ::testing::Values(
        PhaseRow{"RegistrationNotSubmitted", u"报名", 0, 0, u"", true, false,
                 u"提示:报名信息尚未提交,请填写完整后提交！", false, false},
        PhaseRow{"RegistrationNotReviewed", u"报名", 0, 0, u"", true, false, u"提示:未审核,请耐心等待！"},
        PhaseRow{"RegistrationFailed", u"报名", 1, 0, u"照片不清晰", true, false,
                 u"提示:审核未通过,理由:照片不清晰"},
        PhaseRow{"RegistrationPassed", u"报名", 1, 1, u"", false, false,
                 u"提示:审核通过,考场尚未安排,请等待打印准考证！", true},
        PhaseRow{"RegistrationPassedSeated", u"报名", 1, 1, u"", false, false,
                 u"提示:审核通过,考场已安排,请等待打印准考证！", true, true, true},
        PhaseRow{"RegistrationNoRow", u"报名", -1, 0, u"", true, false,
                 u"提示:报名信息尚未提交,请填写完整后提交！"},
        PhaseRow{"PrintingNotSubmitted", u"打印准考证", 0, 0, u"", false, false,
                 u"提示:报名信息尚未提交,现在不是报名时间！", false, false},
        PhaseRow{"PrintingNotReviewed", u"打印准考证", 0, 1, u"", false, true, u"提示:未审核,请耐心等待！"},
        PhaseRow{"PrintingFailed", u"打印准考证", 1, 0, u"学历不符", false, false,
                 u"提示:审核未通过,理由:学历不符"},
        PhaseRow{"PrintingPassedWithoutARoom", u"打印准考证", 1, 1, u"", false, true,
                 u"提示:审核通过,考场尚未安排,请过一段时间再打印准考证！", true},
        PhaseRow{"PrintingPassedSeated", u"打印准考证", 1, 1, u"", false, true,
                 u"提示:审核通过,请打印准考证！", true, true, true},
        PhaseRow{"ClosedNotReviewed", u"考试结束", 0, 0, u"", false, false, u"提示:未审核！"},
        PhaseRow{"ClosedFailedWithoutReason", u"考试结束", 1, 0, u"", false, false, u"提示:审核未通过,理由:"},
        PhaseRow{"ClosedPassed", u"考试结束", 1, 1, u"", false, false, u"提示:审核通过,考场尚未安排！", true},
        PhaseRow{"UnreadablePhase", u"", 1, 1, u"", false, false, u"提示:审核通过,考场尚未安排！", true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MainWindow, AFormThatCouldNotBeReadCannotBeSubmitted) {
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")}}));
    // Dropped before the window opens, so that filling the lists fails while the candidate's own
    // row is still intact.
    ASSERT_TRUE(db.execute(QStringLiteral("drop table 词典")));
    app::frmMain* w = open(Known);
    EXPECT_FALSE(find<QPushButton>(w, "Command6")->isEnabled());
    EXPECT_TRUE(find<QLabel>(w, "Label6")->text().startsWith(QStringLiteral("提示:")));
    // Read from the database and not from the window, to show that the failed opening left the
    // stored row alone.
    EXPECT_EQ(column(QStringLiteral("姓名"), Known).toString(), QStringLiteral("张三"));
}

TEST_F(MainWindow, APhotoChosenInTheDialogIsShownButNotStoredUntilSubmitted) {
    ASSERT_TRUE(db.addCandidate(Known));
    // Answers the file dialog in place of a user. The answer must be set before the click that
    // opens the dialog.
    clienttest::ScriptedFileDialog dialogs;
    const QString jpeg = writePicture(db.home(), QStringLiteral("photo.jpg"), {40, 50}, Qt::darkBlue, "JPG");
    // BMP data under a .gif name, for the check of recognition by content. Its 30 by 20 size
    // differs from the 40 by 50 of the other picture, so the size alone tells which one is shown.
    const QString gif = writePicture(db.home(), QStringLiteral("photo.gif"), {30, 20}, Qt::red, "BMP");
    QFile text(db.home().file(QStringLiteral("notes.jpg")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is no picture");
    text.close();

    app::frmMain* w = open(Known);
    EXPECT_FALSE(find<toolkit::PictureControl>(w, "Image1")->HasPicture());
    // The baseline for the checks below: kept after a cancel, replaced after a file that can't be
    // read, and back again after the next good picture.
    const QString status = find<QLabel>(w, "Label6")->text();

    dialogs.choose(jpeg, 1);
    QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].filters,
              (QStringList{QStringLiteral("常用图形格式 (*.jpg *.jpeg *.png *.bmp *.gif)"),
                           QStringLiteral("JPEG 图片 (*.jpg *.jpeg)"), QStringLiteral("PNG 图片 (*.png)"),
                           QStringLiteral("位图 (*.bmp)"), QStringLiteral("GIF 图片 (*.gif)")}));
    EXPECT_EQ(dialogs.requests()[0].filterIndex, 0);
    EXPECT_EQ(find<toolkit::PictureControl>(w, "Image1")->Picture().size(), QSize(40, 50));
    EXPECT_TRUE(column(QStringLiteral("照片"), Known).isNull());

    // The filter chosen last is offered again; a cancel changes nothing.
    dialogs.cancel(1);
    QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
    EXPECT_EQ(dialogs.requests()[1].filterIndex, 1);
    EXPECT_EQ(find<toolkit::PictureControl>(w, "Image1")->Picture().size(), QSize(40, 50));
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), status);

    // A file that holds no picture leaves the photo as it was and says so.
    dialogs.choose(text.fileName());
    QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
    EXPECT_EQ(find<toolkit::PictureControl>(w, "Image1")->Picture().size(), QSize(40, 50));
    EXPECT_TRUE(find<QLabel>(w, "Label6")->text().startsWith(QStringLiteral("提示:")));
    // The prefix alone proves little, because the ordinary status texts begin with it too. Only
    // the difference from the baseline shows that a message appeared.
    EXPECT_NE(find<QLabel>(w, "Label6")->text(), status);

    // The format is recognised by content, whatever the file's name says.
    dialogs.choose(gif);
    QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
    EXPECT_EQ(find<toolkit::PictureControl>(w, "Image1")->Picture().size(), QSize(30, 20));
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), status);
    // Two pictures have been shown by now and the column is still null, so choosing a photo writes
    // nothing.
    EXPECT_TRUE(column(QStringLiteral("照片"), Known).isNull());
}

TEST_F(MainWindow, ClosingTheLastWindowEndsTheProgram) {
    ASSERT_TRUE(db.addCandidate(Known));
    app::frmMain* w = open(Known);
    // The click is passed as a function so that it happens inside the helper's watch. The window
    // deletes itself on closing, so w must not be used after this call.
    EXPECT_TRUE(clienttest::programEndsAfter(
        [&] { QTest::mouseClick(find<QPushButton>(w, "Command7"), Qt::LeftButton); }));
}

} // namespace
