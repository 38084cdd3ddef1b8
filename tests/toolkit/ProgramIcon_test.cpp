#include "toolkit/ProgramIcon.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Every size the hicolor theme gets is built into the program, and each picture is as large as the
// folder it is installed in says.
TEST(ProgramIcon, ClientIconHasEverySize) {
    const QIcon icon = toolkit::programIcon(QStringLiteral("qinglan"));
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
        const QImage image(QStringLiteral(":/icons/qinglan/%1.png").arg(side));
        EXPECT_EQ(image.size(), QSize(side, side)) << side;
        EXPECT_TRUE(image.hasAlphaChannel()) << side; // rounded corners stay transparent
    }
}

// The pictures are decoded when asked for: the size that covers the request, scaled down to it, and
// never enlarged past the largest.
TEST(ProgramIcon, PixmapsComeFromTheCoveringSize) {
    const QIcon icon = toolkit::programIcon(QStringLiteral("qinglan"));
    const struct {
        int asked;
        int given;
    } cases[] = {{16, 16}, {32, 32}, {20, 20}, {100, 100}, {256, 256}, {512, 256}};
    for (const auto& c : cases) {
        const QPixmap pixmap = icon.pixmap(QSize(c.asked, c.asked));
        EXPECT_EQ(pixmap.size(), QSize(c.given, c.given)) << c.asked;
        EXPECT_EQ(icon.actualSize(QSize(c.asked, c.asked)), QSize(c.given, c.given)) << c.asked;
    }
    const QImage exact =
        icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(exact, QImage(QStringLiteral(":/icons/qinglan/48.png"))
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST(ProgramIcon, UnknownNameIsNull) {
    EXPECT_TRUE(toolkit::programIcon(QStringLiteral("no-such-program")).isNull());
}

} // namespace
