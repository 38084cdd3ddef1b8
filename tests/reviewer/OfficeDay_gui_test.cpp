// The reviewer's window as an office uses it all day: it fits a 1366 × 768 screen, the keyboard
// leaves the list with Tab, and the menu bar holds every action with its shortcut.
#include "tests/reviewer/ReviewerTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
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

TEST_F(OfficeDay, TheMenusHoldTheActionsWithTheirShortcuts) {
    open();
    auto* bar = testsupport::find<QMenuBar>(window.get(), QStringLiteral("menuBar"));
    QStringList titles;
    for (QAction* menu : bar->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("文件"), QStringLiteral("审核"), QStringLiteral("考场"),
                                   QStringLiteral("帮助")}));
    const auto action = [&](const char* name) {
        auto* found = bar->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    };
    const struct {
        const char* action;
        QKeySequence shortcut;
    } keys[] = {{"actionPass", Qt::Key_F8},
                {"actionFail", Qt::Key_F9},
                {"actionNext", Qt::Key_F3},
                {"actionRefresh", Qt::Key_F5},
                {"actionFind", QKeySequence::Find},
                {"actionShortcuts", QKeySequence::HelpContents},
                {"actionRoomsTab", Qt::CTRL | Qt::Key_2}};
    for (const auto& k : keys)
        if (QAction* a = action(k.action)) {
            EXPECT_EQ(a->shortcut(), k.shortcut) << k.action;
        }

    // Chosen in the menu, 通过 decides as F8 does; 考场和座位 shows the rooms.
    action("actionPass")->trigger();
    EXPECT_EQ(column("通过", QStringLiteral("150102199001010011")), QVariant(1LL));
    action("actionRoomsTab")->trigger();
    EXPECT_EQ(control<QTabWidget>("panels")->currentWidget()->objectName(), QStringLiteral("rooms"));

    // F1, wherever the focus is, lists every shortcut with where its action is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_EQ(boxes.count(), 1);
    const QStringList lines = boxes.last().text.split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("F8　审核 → 通过"))) << boxes.last().text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("F5　审核 → 刷新"))) << boxes.last().text.toStdString();
}

} // namespace
