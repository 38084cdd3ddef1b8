// Twips, the Song face, star-echo password boxes, the open-file dialog seam, control groups, the
// message boxes' titles and the toolkit as the platform's user interface.
#include "platform/UserInterface.h"
#include "tests/common/MessageRecorder.h"
#include "tests/common/TempHome.h"
#include "toolkit/ControlArray.h"
#include "toolkit/FileDialog.h"
#include "toolkit/Fonts.h"
#include "toolkit/MessageBox.h"
#include "toolkit/PasswordEcho.h"
#include "toolkit/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Twips, FifteenTwipsMakeOnePixelRounded) {
    EXPECT_EQ(toolkit::twips(0), 0);
    EXPECT_EQ(toolkit::twips(15), 1);
    EXPECT_EQ(toolkit::twips(4725), 315);
    EXPECT_EQ(toolkit::twips(2736), 182); // 182.4
    EXPECT_EQ(toolkit::twips(3102), 207); // 206.8
    EXPECT_EQ(toolkit::twips(-22), -1);
    EXPECT_EQ(toolkit::twipsRect(1680, 480, 2355, 270), QRect(112, 32, 157, 18));
}

TEST(Fonts, SongIsAnInstalledSongFace) {
    const QFont font = toolkit::songFont(9);
    const QFontInfo info(font);
    EXPECT_TRUE(info.family().contains(QStringLiteral("UMing")) || info.family() == QStringLiteral("宋体"))
        << info.family().toStdString();
    EXPECT_EQ(info.pixelSize(), 12);
    EXPECT_TRUE(QFontInfo(toolkit::songFont(9, true)).bold());
}

TEST(PasswordEcho, ShowsOneStarPerCharacter) {
    QLineEdit box;
    toolkit::setStarEcho(&box);
    QTest::keyClicks(&box, QStringLiteral("s3cr'et"));
    EXPECT_EQ(box.text(), QStringLiteral("s3cr'et"));
    EXPECT_EQ(box.displayText(), QStringLiteral("*******"));
}

class Answering : public toolkit::FileDialogHook {
public:
    toolkit::OpenFileAnswer next;
    toolkit::OpenFileRequest seen;
    toolkit::OpenFileAnswer answer(const toolkit::OpenFileRequest& request) override {
        seen = request;
        return next;
    }
};

TEST(FileDialog, TheHookChoosesTheFileOrCancels) {
    Answering hook;
    toolkit::FileDialogHook* previous = toolkit::setFileDialogHook(&hook);
    const QStringList filters{QStringLiteral("A (*.a)"), QStringLiteral("B (*.b)")};

    int index = 1;
    hook.next = {true, QStringLiteral("/tmp/x.b"), 1};
    EXPECT_EQ(toolkit::getOpenFileName(nullptr, filters, index), QStringLiteral("/tmp/x.b"));
    EXPECT_EQ(hook.seen.filters, filters);
    EXPECT_EQ(hook.seen.filterIndex, 1);

    hook.next = {false, QString(), 0};
    EXPECT_TRUE(toolkit::getOpenFileName(nullptr, filters, index).isEmpty());
    EXPECT_EQ(index, 0);

    index = 7; // out of range: the first filter
    toolkit::getOpenFileName(nullptr, filters, index);
    EXPECT_EQ(hook.seen.filterIndex, 0);
    EXPECT_EQ(toolkit::setFileDialogHook(previous), &hook);
}

TEST(ControlArray, MembersByIndexWithGapsInIndexOrder) {
    QWidget window;
    toolkit::ControlArray group(QStringLiteral("Text1"));
    auto* five = new QLineEdit(&window);
    auto* zero = new QLineEdit(&window);
    auto* two = new QLineEdit(&window);
    group.Add(5, five);
    group.Add(0, zero);
    group.Add(2, two);
    EXPECT_EQ(five->objectName(), QStringLiteral("Text1(5)"));
    EXPECT_EQ(group.Members(), (QList<QWidget*>{zero, two, five}));
    EXPECT_EQ(group.Item(1), nullptr);
    EXPECT_EQ(group.UBound(), 5);
    EXPECT_EQ(group.ItemAs<QLineEdit>(2), two);
    EXPECT_EQ(group.ItemAs<QComboBox>(2), nullptr);

    auto* replacement = new QLineEdit(&window);
    group.Add(2, replacement);
    EXPECT_EQ(group.Item(2), replacement);
    EXPECT_EQ(group.Count(), 3);
    delete five; // a member that is gone is no longer found
    EXPECT_EQ(group.Item(5), nullptr);
    EXPECT_EQ(group.Members(), (QList<QWidget*>{zero, replacement}));
    EXPECT_EQ(toolkit::ControlArray().UBound(), -1);
}

TEST(MessageBox, UntitledBoxesCarryTheApplicationTitle) {
    testsupport::MessageRecorder recorder;
    recorder.queueAnswer(toolkit::MsgAnswer::Yes);
    EXPECT_EQ(toolkit::showMessage(QStringLiteral("q"), toolkit::MsgIcon::None, toolkit::MsgButtons::YesNo,
                                   QStringLiteral("选择")),
              toolkit::MsgAnswer::Yes);
    EXPECT_EQ(toolkit::showMessage(QStringLiteral("plain")), toolkit::MsgAnswer::Ok);
    ASSERT_EQ(recorder.count(), 2);
    EXPECT_EQ(recorder.boxes()[0].title, QStringLiteral("选择"));
    EXPECT_EQ(recorder.boxes()[1].title, toolkit::applicationTitle());
    EXPECT_EQ(toolkit::applicationTitle(), QStringLiteral("青岚"));
}

TEST(MessageBox, NoticesAndErrorsAreOkBoxesWithTheirOwnTitlesAndIcons) {
    testsupport::MessageRecorder recorder;
    toolkit::showNotice(QStringLiteral("已保存"));
    toolkit::showError(QStringLiteral("连接失败"), nullptr, QStringLiteral("端口 1433 无响应"));
    ASSERT_EQ(recorder.count(), 2);
    const toolkit::MessageRecord& notice = recorder.boxes()[0];
    EXPECT_EQ(notice.text, QStringLiteral("已保存"));
    EXPECT_EQ(notice.icon, toolkit::MsgIcon::Information);
    EXPECT_EQ(notice.buttons, toolkit::MsgButtons::Ok);
    EXPECT_EQ(notice.title, QStringLiteral("提示"));
    EXPECT_TRUE(notice.details.isEmpty());
    const toolkit::MessageRecord& error = recorder.boxes()[1];
    EXPECT_EQ(error.text, QStringLiteral("连接失败"));
    EXPECT_EQ(error.icon, toolkit::MsgIcon::Critical);
    EXPECT_EQ(error.buttons, toolkit::MsgButtons::Ok);
    EXPECT_EQ(error.title, QStringLiteral("错误信息"));
    EXPECT_EQ(error.details, QStringLiteral("端口 1433 无响应"));
}

// A real box, answered with Enter: the default button answers.
TEST(MessageBox, EnterAnswersWithTheDefaultButton) {
    const struct Case {
        toolkit::MsgButtons buttons;
        toolkit::MsgAnswer enter;
    } cases[] = {
        {toolkit::MsgButtons::YesNo, toolkit::MsgAnswer::Yes},
        {toolkit::MsgButtons::YesNoDefaultNo, toolkit::MsgAnswer::No},
        {toolkit::MsgButtons::Ok, toolkit::MsgAnswer::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.buttons));
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(toolkit::showMessage(QStringLiteral("确定吗？"), toolkit::MsgIcon::Question, c.buttons),
                  c.enter);
    }
}

TEST(WidgetInterface, ANoticeIsAPlainBoxWithTheApplicationTitle) {
    testsupport::MessageRecorder recorder;
    platform::userInterface().notice(QStringLiteral("无法创建文件夹"));
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().text, QStringLiteral("无法创建文件夹"));
    EXPECT_EQ(recorder.last().icon, toolkit::MsgIcon::None);
    EXPECT_EQ(recorder.last().buttons, toolkit::MsgButtons::Ok);
    EXPECT_EQ(recorder.last().title, QStringLiteral("青岚"));
}

TEST(WidgetInterface, AppendToTextBoxAddsALineAndMovesToTheEnd) {
    platform::UserInterface& ui = platform::userInterface();
    QLineEdit line;
    ui.appendToTextBox(&line, QStringLiteral("first"));
    EXPECT_EQ(line.text(), QStringLiteral("first"));
    line.setCursorPosition(0);
    ui.appendToTextBox(&line, QStringLiteral("second"));
    EXPECT_EQ(line.text(), QStringLiteral("first\r\n\nsecond"));
    EXPECT_EQ(line.cursorPosition(), line.text().size());

    QPlainTextEdit box;
    ui.appendToTextBox(&box, QStringLiteral("first"));
    ui.appendToTextBox(&box, QStringLiteral("second"));
    const QStringList lines = box.toPlainText().split(u'\n');
    EXPECT_EQ(lines.first(), QStringLiteral("first"));
    EXPECT_EQ(lines.last(), QStringLiteral("second"));
    EXPECT_EQ(box.textCursor().position(), box.document()->characterCount() - 1);

    QWidget other; // neither kind of text box: left alone
    ui.appendToTextBox(&other, QStringLiteral("ignored"));
    ui.appendToTextBox(nullptr, QStringLiteral("ignored"));
}

} // namespace
