// What the candidate reads in the status line, and leaving the window with changes not submitted.
#include "tests/app/MainWindowTestSupport.h"
#include "toolkit/PictureControl.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QToolTip>

namespace {

using clienttest::writePicture;
using toolkit::MsgAnswer;

class StatusAndLeaving : public clienttest::MainWindowTest {
protected:
    static QLabel* statusLine(app::frmMain* w) { return find<QLabel>(w, "Label6"); }
    static void click(app::frmMain* w, const char* name) {
        QTest::mouseClick(find<QPushButton>(w, name), Qt::LeftButton);
    }

    // True when the window closed (and was deleted, as it deletes itself on closing).
    static bool closed(const QPointer<app::frmMain>& w) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull();
    }

    // A file that holds no picture.
    QString notAPicture() {
        const QString path = db.home().file(QStringLiteral("notes.jpg"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is no picture");
        return path;
    }

    const QString Leave = QStringLiteral("报名信息已修改但尚未提交,确定退出吗？");
};

TEST_F(StatusAndLeaving, TheSubmissionsResultStaysUntilTheWindowReopens) {
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                        {QStringLiteral("审核"), 1},
                                        {QStringLiteral("通过"), 0},
                                        {QStringLiteral("理由"), QStringLiteral("照片不清晰")}}));
    clienttest::ScriptedFileDialog dialogs;
    app::frmMain* w = open(Known);
    ASSERT_EQ(statusLine(w)->text(), QStringLiteral("提示:审核未通过,理由:照片不清晰"));
    click(w, "Command6");
    ASSERT_EQ(statusLine(w)->text(), QStringLiteral("提示：提交成功！"));

    // A file that is no picture says so; the next good photo brings back the submission's result.
    dialogs.choose(notAPicture());
    click(w, "Command12");
    EXPECT_NE(statusLine(w)->text(), QStringLiteral("提示：提交成功！"));
    dialogs.choose(writePicture(db.home(), QStringLiteral("photo.jpg"), {45, 60}, Qt::darkGreen, "JPG"));
    click(w, "Command12");
    EXPECT_EQ(statusLine(w)->text(), QStringLiteral("提示：提交成功！"));
    boxes.queueAnswer(MsgAnswer::Yes); // the photo is not submitted: leave anyway
    w->close();

    app::frmMain* again = open(Known);
    EXPECT_EQ(statusLine(again)->text(), QStringLiteral("提示:未审核,请耐心等待！"));
}

TEST_F(StatusAndLeaving, ALongReasonIsReadableInFull) {
    QString reason;
    while (reason.size() < 150)
        reason += QStringLiteral("照片背景不是白色,且未露出双耳;");
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                        {QStringLiteral("审核"), 1},
                                        {QStringLiteral("通过"), 0},
                                        {QStringLiteral("理由"), reason}}));
    app::frmMain* w = open(Known);
    QLabel* line = statusLine(w);
    const QString whole = QStringLiteral("提示:审核未通过,理由:") + reason;
    EXPECT_EQ(line->text(), whole);
    // The line stays within the window ...
    EXPECT_LE(line->geometry().right(), w->rect().right());
    // ... and shows the whole text when the mouse rests on it.
    const QPoint inside = line->rect().center();
    QHelpEvent hover(QEvent::ToolTip, inside, line->mapToGlobal(inside));
    QApplication::sendEvent(line, &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), whole);
    QToolTip::hideText();

    // A line that fits is shown as it is, without a tooltip.
    click(w, "Command6");
    EXPECT_EQ(line->text(), QStringLiteral("提示：提交成功！"));
    EXPECT_TRUE(line->toolTip().isEmpty());
    EXPECT_LT(line->width(), w->width() / 2);
}

TEST_F(StatusAndLeaving, LeavingWithChangesNotSubmittedAsksFirst) {
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")}}));

    // Nothing changed: 退出 closes at once.
    QPointer<app::frmMain> w = open(Known);
    click(w, "Command7");
    EXPECT_TRUE(closed(w));
    EXPECT_EQ(boxes.count(), 0);

    // A changed field: the candidate is asked; No keeps the window and the change.
    w = open(Known);
    retype(w, find(w, "Text1(0)"), QStringLiteral("李四"));
    boxes.queueAnswer(MsgAnswer::No);
    click(w, "Command7");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, Leave);
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
    EXPECT_EQ(boxes.last().buttons, toolkit::MsgButtons::YesNoDefaultNo); // Enter keeps the changes
    ASSERT_FALSE(closed(w));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(find<QLineEdit>(w, "Text1(0)")->text(), QStringLiteral("李四"));

    // Changed back by hand: nothing is left to lose.
    retype(w, find(w, "Text1(0)"), QStringLiteral("张三"));
    w->close();
    EXPECT_TRUE(closed(w));
    EXPECT_EQ(boxes.count(), 1);

    // The window's own close button asks as 退出 does; Yes leaves without storing.
    w = open(Known);
    choose(w, list(w, 0), QStringLiteral("女"));
    boxes.queueAnswer(MsgAnswer::Yes);
    w->close();
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_TRUE(closed(w));
    EXPECT_TRUE(column(QStringLiteral("性别"), Known).toString().isEmpty());

    // A chosen photo is a change too; after a submission nothing is left to ask about.
    clienttest::ScriptedFileDialog dialogs;
    dialogs.choose(writePicture(db.home(), QStringLiteral("photo.bmp"), {30, 40}, Qt::darkBlue, "BMP"));
    w = open(Known);
    click(w, "Command12");
    boxes.queueAnswer(MsgAnswer::No);
    click(w, "Command7");
    EXPECT_EQ(boxes.count(), 3);
    ASSERT_FALSE(closed(w));
    click(w, "Command6");
    ASSERT_EQ(statusLine(w)->text(), QStringLiteral("提示：提交成功！"));
    EXPECT_TRUE(clienttest::programEndsAfter([&] { click(w, "Command7"); }));
    EXPECT_EQ(boxes.count(), 3);
}

// While submitting is closed (after a pass, or outside the registration phase) no field takes typing,
// so nothing typed is lost without a word; the texts can still be selected and copied.
TEST_F(StatusAndLeaving, WhileSubmittingIsClosedTheFieldsAreReadOnly) {
    const struct Case {
        const char* name;
        const char16_t* phase;
        int passed;
        bool open;
    } cases[] = {
        {"registration", u"报名", 0, true},
        {"passed", u"报名", 1, false},
        {"printing", u"打印准考证", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db.execute(QStringLiteral("delete from 考生")));
        ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                            {QStringLiteral("性别"), QStringLiteral("男")},
                                            {QStringLiteral("奖惩情况"), QStringLiteral("无")},
                                            {QStringLiteral("审核"), 1},
                                            {QStringLiteral("通过"), c.passed}}));
        app::Runtime::ExamPhase = QString::fromUtf16(c.phase);
        QPointer<app::frmMain> w = open(Known);
        ASSERT_EQ(find<QPushButton>(w, "Command6")->isEnabled(), c.open);

        auto* name = find<QLineEdit>(w, "Text1(0)");
        retype(w, name, QStringLiteral("李四"));
        EXPECT_EQ(name->text(), c.open ? QStringLiteral("李四") : QStringLiteral("张三"));
        auto* note = find<QPlainTextEdit>(w, "Text1(34)");
        bringUp(w, note);
        note->setFocus();
        clienttest::typeText(note, QStringLiteral("有"));
        EXPECT_EQ(note->toPlainText().contains(u'有'), c.open);
        auto* sex = list(w, 0);
        bringUp(w, sex);
        sex->setFocus();
        QTest::keyClick(sex, Qt::Key_Down);
        EXPECT_EQ(sex->currentText() == QStringLiteral("男"), !c.open);
        if (c.open) {
            boxes.queueAnswer(MsgAnswer::Yes);
            w->close();
            continue;
        }
        // Shown, selectable and copyable as before.
        bringUp(w, name);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(name->selectedText(), QStringLiteral("张三"));
        EXPECT_TRUE(note->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        // Nothing was changed, so leaving asks nothing.
        const int asked = boxes.count();
        w->close();
        EXPECT_TRUE(closed(w));
        EXPECT_EQ(boxes.count(), asked);
    }
}

} // namespace
