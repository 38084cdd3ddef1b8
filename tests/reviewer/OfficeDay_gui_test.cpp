// The reviewer's window as an office uses it all day: it fits a 1366 × 768 screen, the keyboard
// leaves the list with Tab, the menu bar holds every action with its shortcut, and 操作记录 shows the
// whole exam's audit rows, filtered by action, login and day.
#include "tests/reviewer/ReviewerTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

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

    // The form's first page scrolls at the smallest size and shows whole where there is room.
    const auto scrolls = [&] {
        QCoreApplication::processEvents();
        auto* page = qobject_cast<QScrollArea*>(control<QTabWidget>("pages")->currentWidget());
        return page && page->horizontalScrollBar()->isVisible();
    };
    window->resize(minimum);
    EXPECT_TRUE(scrolls());
    for (const char* name : {"pass", "fail", "chooseKey", "refresh", "ticketsPdf"}) {
        QWidget* button = control<QPushButton>(name);
        const QRect inWindow(button->mapTo(window.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(window->rect().contains(inWindow)) << name;
    }
    window.reset();
    window = std::make_unique<reviewer::ReviewWindow>(*database);
    window->resize(1500, 720);
    window->show();
    EXPECT_FALSE(scrolls());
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

TEST_F(OfficeDay, TheAuditTabShowsTheWholeExamFilteredByActionLoginAndDay) {
    const QString first = QStringLiteral("150102199001010011");
    const QString second = QStringLiteral("150102199001010022");
    // Another reviewer's login, a day before.
    ASSERT_TRUE(fixture.execute(
        QStringLiteral(
            "INSERT INTO 操作记录 (时间, 登录名, 系统用户, 操作, 考生, 旧值, 新值) VALUES "
            "('2027-01-04 10:00:00', 'zhao', 'zhao', '审核', ?, '待审核', '未通过：学历不符'), "
            "('2027-01-04 11:00:00', 'zhao', 'zhao', '设置参数', '', '考试时间=上午', '考试时间=下午')"),
        {second}));
    open();
    QTest::keyClick(window.get(), Qt::Key_F8); // passes the first; the second is shown next
    control<QTabWidget>("panels")->setCurrentWidget(control<QWidget>("auditPanel"));
    auto* audit = control<QTableWidget>("audit");
    const auto rows = [&] {
        QStringList shown;
        for (int row = 0; row < audit->rowCount(); ++row)
            shown << audit->item(row, 1)->text() + u' ' + audit->item(row, 3)->text() + u' ' +
                         audit->item(row, 6)->text();
        return shown;
    };
    EXPECT_EQ(rows(), QStringList{QStringLiteral("zhao 审核 ") + second});

    auto* scope = control<QComboBox>("auditScope");
    auto* action = control<QComboBox>("auditAction");
    auto* login = control<QComboBox>("auditLogin");
    scope->setCurrentIndex(scope->findText(QStringLiteral("全部考生")));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("zhao 审核 ") + second, QStringLiteral("zhao 设置参数 "),
                                   QStringLiteral("demo 审核 ") + first}));
    action->setCurrentIndex(action->findText(QStringLiteral("审核")));
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("zhao 审核 ") + second, QStringLiteral("demo 审核 ") + first}));
    action->setCurrentIndex(0);
    login->setCurrentIndex(login->findText(QStringLiteral("zhao")));
    EXPECT_EQ(rows().size(), 2);
    control<QDateEdit>("auditDate")->setDate(QDate(2027, 1, 4));
    control<QCheckBox>("auditByDate")->setChecked(true);
    EXPECT_EQ(rows().size(), 2);
    control<QDateEdit>("auditDate")->setDate(QDate(2027, 1, 5));
    EXPECT_EQ(rows(), QStringList());
    login->setCurrentIndex(0);
    control<QDateEdit>("auditDate")->setDate(QDate::currentDate());
    EXPECT_EQ(rows(), QStringList{QStringLiteral("demo 审核 ") + first});
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
