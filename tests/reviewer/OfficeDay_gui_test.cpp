// The reviewer's window as an office uses it all day: it fits a 1366 × 768 screen, and the keyboard
// leaves the list with Tab.
#include "tests/reviewer/ReviewerTestSupport.h"

#include <QPushButton>
#include <QTableView>

namespace {

class OfficeDay : public reviewertest::ReviewerTest {
protected:
    void SetUp() override {
        ReviewerTest::SetUp();
        addSubmitted(QStringLiteral("150102199001010011"), QStringLiteral("张三"));
        addSubmitted(QStringLiteral("150102199001010022"), QStringLiteral("李四"));
    }
};

// A 1366 × 768 screen less a taskbar (40 pixels) and the window's frame and title (about 8 and 30).
constexpr QSize SmallScreenRoom(1366 - 16, 768 - 40 - 38);

TEST_F(OfficeDay, TheWindowFitsASmallScreenAndItsControlsStayInside) {
    open();
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    EXPECT_LE(minimum.width(), SmallScreenRoom.width()) << minimum.width();
    EXPECT_LE(minimum.height(), SmallScreenRoom.height()) << minimum.height();

    window->resize(minimum);
    QCoreApplication::processEvents();
    for (const char* name : {"pass", "fail", "chooseKey", "refresh", "ticketsPdf"}) {
        QWidget* button = control<QPushButton>(name);
        const QRect inWindow(button->mapTo(window.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(window->rect().contains(inWindow)) << name;
    }
}

TEST_F(OfficeDay, TabLeavesTheListAndTheArrowKeysStayInIt) {
    open();
    auto* table = control<QTableView>("candidates");
    ASSERT_EQ(QApplication::focusWidget(), table);
    const int row = table->currentIndex().row();
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), table);
    EXPECT_EQ(table->currentIndex().row(), row);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(table->currentIndex().row(), row + 1);
}

} // namespace
