// Both windows and every page, rendered as the candidate sees them. With QINGLAN_SCREENSHOT_DIR set
// the pictures are saved there (docs/screenshots is made this way, under Xvfb).
#include "app/frmLogin.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/common/Screenshot.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using clienttest::typeText;

class Screenshots : public clienttest::MainWindowTest {
protected:
    // Stops at the first pixel that is clearly red: (255, 0, 0) counts, while white and an orange
    // such as (255, 165, 0) fail on green. The area includes its right and bottom edges, as QRect
    // reports them.
    static bool hasRedText(const QImage& image, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        return false;
    }
};

TEST_F(Screenshots, OfBothWindowsAndEveryPage) {
    // The login form is filled in for its picture but not submitted; the main window is opened
    // separately below.
    app::frmLogin login;
    ASSERT_TRUE(clienttest::showAndActivate(&login));
    typeText(find<QLineEdit>(login, "Text1"), QStringLiteral("150102199001011234"));
    QTest::keyClick(find<QLineEdit>(login, "Text1"), Qt::Key_Return);
    typeText(find<QLineEdit>(login, "Text2"), QStringLiteral("secret"));
    const QImage loginImage = testsupport::screenshot(&login, QStringLiteral("login"));
    // The picture is measured in device pixels, so at a ratio of 2 an image of 630 x 306 still
    // counts as 315 x 153.
    EXPECT_EQ(loginImage.size() / loginImage.devicePixelRatio(), QSize(315, 153));
    EXPECT_TRUE(hasRedText(loginImage, QRect(8, 120, 187, 28))); // the status line
    // The whole hint fits its line: the picture shows all of it, none cut off at the bottom.
    const QLabel* hint = find<QLabel>(login, "Label1");
    // heightForWidth gives the height the wrapped text needs at the label's present width.
    EXPECT_LE(hint->heightForWidth(hint->width()), hint->height()) << hint->text().toStdString();
    login.close();

    ASSERT_TRUE(
        db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                {QStringLiteral("性别"), QStringLiteral("男")},
                                {QStringLiteral("民族"), QStringLiteral("汉族")},
                                {QStringLiteral("手机号码"), QStringLiteral("13800000000")},
                                {QStringLiteral("应聘岗位"), QStringLiteral("信息技术")},
                                {QStringLiteral("毕业院校"), QStringLiteral("青岚大学")},
                                {QStringLiteral("何年何月至何年何月11"), QStringLiteral("2004.09-2008.07")},
                                {QStringLiteral("在何地上学1"), QStringLiteral("青岚大学计算机系")},
                                {QStringLiteral("奖惩情况"), QStringLiteral("无")}}));
    // The scripted answer is in place before Command12 is clicked, because mouseClick does not
    // return until the click has been handled.
    clienttest::ScriptedFileDialog dialogs;
    dialogs.choose(clienttest::writePicture(db.home(), QStringLiteral("photo.png"), {103, 137},
                                            QColor(120, 160, 210), "PNG"));
    app::frmMain* w = open(Known);
    // The test adds the greeting itself, with the name stored in the row above.
    w->setWindowTitle(w->windowTitle() + QStringLiteral(",欢迎您:[张三]"));
    QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);

    QList<QImage> pages;
    // Each page is captured before Command3 moves on, so five pictures take four clicks and page 0
    // is the one the window shows first. A page without red text is reported, but the loop goes on
    // to capture the others.
    for (int page = 0; page < 5; ++page) {
        pages << testsupport::screenshot(w, QStringLiteral("main-page%1").arg(page));
        EXPECT_TRUE(hasRedText(pages.last(), QRect(8, 464, 200, 14))) << page;
        if (page < 4)
            QTest::mouseClick(find<QPushButton>(w, "Command3"), Qt::LeftButton);
    }
    // Compares each pair once, ten in all, so a click that left the page as it was would show up
    // as two equal pictures.
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            EXPECT_NE(pages[a], pages[b]) << a << " " << b;
}

} // namespace
