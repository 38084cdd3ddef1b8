// Twips, the Song face, star-echo password boxes, the open-file dialog seam and control groups.
#include "tests/common/TempHome.h"
#include "toolkit/ControlArray.h"
#include "toolkit/FileDialog.h"
#include "toolkit/Fonts.h"
#include "toolkit/PasswordEcho.h"
#include "toolkit/Twips.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>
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
    ControlArray group(QStringLiteral("Text1"));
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
    EXPECT_EQ(ControlArray().UBound(), -1);
}

} // namespace
