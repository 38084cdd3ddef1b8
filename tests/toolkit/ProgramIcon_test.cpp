#include "toolkit/ProgramIcon.h"

#include <QImage>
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

TEST(ProgramIcon, UnknownNameIsNull) {
    EXPECT_TRUE(toolkit::programIcon(QStringLiteral("no-such-program")).isNull());
}

} // namespace
