// The 考场 tab on a real database file: a room added as `room add` adds it and refused as it refuses
// it, the selected room's candidates in seat order, automatic seating previewed and written as
// previewed, and the shuffle with its seed, reproducible and in the audit.
#include "tests/reviewer/ReviewerTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class RoomsTab : public reviewertest::ReviewerTest {
protected:
    // A candidate passed by the office (no key pair, so nothing is signed), seated when `room` is given.
    void addPassed(const QString& id, const QString& name, const QString& language, const QString& post,
                   int room = 0, int seat = 0) {
        Columns columns{{QStringLiteral("审核"), true},
                        {QStringLiteral("通过"), true},
                        {QStringLiteral("试卷语言"), language}};
        if (room > 0)
            columns << qMakePair(QStringLiteral("考场编号"), QVariant(room))
                    << qMakePair(QStringLiteral("座位号"), QVariant(seat));
        addSubmitted(id, name, post, columns);
    }

    void click(const char* button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }

    // The rows of a table as "cell cell …".
    QStringList rows(const char* table) {
        auto* t = control<QTableWidget>(table);
        QStringList rows;
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < t->columnCount(); ++c)
                cells << t->item(r, c)->text();
            rows << cells.join(u' ');
        }
        return rows;
    }

    void selectRoom(int id) {
        auto* list = control<QTableWidget>("roomList");
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 0)->text() == QString::number(id))
                list->selectRow(r);
    }

    qlonglong seated() {
        return value(QStringLiteral("SELECT count(*) FROM 考生 WHERE 座位号 IS NOT NULL")).toLongLong();
    }

    // Per room and paper language, as the database holds them: "考场号 地点 试卷语言 人数".
    QStringList seatedByRoom() {
        return value(QStringLiteral(
                         "SELECT group_concat(行, char(10)) FROM (SELECT 考场.考场号 || ' ' || 考场.地点 "
                         "|| ' ' || 试卷语言 || ' ' || count(*) AS 行 FROM 考生 JOIN 考场 ON 考场.编号 "
                         "= 考生.考场编号 GROUP BY 考场.考场号, 试卷语言 ORDER BY 考场.考场号, "
                         "min(座位号))"))
            .toString()
            .split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST_F(RoomsTab, ARoomIsAddedWithTheNextNumberOrRefusedAsTheCommandRefusesIt) {
    open();
    control<QSpinBox>("roomNumber")->setValue(4);
    control<QLineEdit>("roomPlace")->setText(QStringLiteral(" 青岚市第二中学 实验楼202 "));
    control<QSpinBox>("roomSeats")->setValue(25);
    click("addRoom");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT 考场号 || '/' || 地点 || '/' || 座位数 FROM 考场 WHERE 编号 = 4")),
              QVariant(QStringLiteral("4/青岚市第二中学 实验楼202/25")));
    EXPECT_EQ(control<QLabel>("status")->text(),
              QStringLiteral("已添加考场 4（考场号 4，25 个座位，青岚市第二中学 实验楼202）。"));
    auto* list = control<QTableWidget>("roomList");
    ASSERT_EQ(list->rowCount(), 4);
    ASSERT_EQ(list->selectedItems().size(), 5);
    EXPECT_EQ(list->selectedItems().first()->text(), QStringLiteral("4"));
    EXPECT_EQ(auditTrail(), QStringList{QStringLiteral(
                                "修改考场  →编号=4 考场号=4 地点=青岚市第二中学 实验楼202 座位数=25")});

    // A 考场号 that another room has: the office's own words, nothing added.
    control<QSpinBox>("roomNumber")->setValue(2);
    click("addRoom");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("考场号 2 已是编号为 2 的考场的考场号，两个考场不能用同一个考场号。"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM 考场")), QVariant(4LL));
    EXPECT_EQ(list->rowCount(), 4);
    EXPECT_EQ(auditTrail().size(), 1);
}

TEST_F(RoomsTab, TheSelectedRoomListsItsCandidatesBySeat) {
    addPassed(QStringLiteral("150102199001010031"), QStringLiteral("王五"), QStringLiteral("蒙古语"),
              QStringLiteral("综合管理"), 2, 12);
    addPassed(QStringLiteral("150102199001010011"), QStringLiteral("张三"), QStringLiteral("汉语"),
              QStringLiteral("信息技术"), 2, 3);
    addPassed(QStringLiteral("150102199001010022"), QStringLiteral("李四"), QStringLiteral("汉语"),
              QStringLiteral("财务会计"), 1, 1);
    open();
    selectRoom(2);
    EXPECT_EQ(rows("roomCandidates"),
              (QStringList{QStringLiteral("3 张三 150102199001010011 信息技术 汉语"),
                           QStringLiteral("12 王五 150102199001010031 综合管理 蒙古语")}));
    EXPECT_EQ(control<QTabWidget>("roomDetail")->currentWidget(), control<QTableWidget>("roomCandidates"));
    selectRoom(3);
    EXPECT_EQ(rows("roomCandidates"), QStringList());
    selectRoom(1);
    EXPECT_EQ(rows("roomCandidates"), QStringList{QStringLiteral("1 李四 150102199001010022 财务会计 汉语")});
}

// Two rooms of four and three seats; four candidates of each paper language: each language gets a room
// and the last candidate none.
TEST_F(RoomsTab, AutomaticSeatingWritesWhatThePreviewShowedAndNothingBeforeTheConfirmation) {
    ASSERT_TRUE(fixture.execute(QStringLiteral("DELETE FROM 考场 WHERE 编号 = 3")));
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考场 SET 座位数 = 4, 地点 = '甲楼' WHERE 编号 = 1")));
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考场 SET 座位数 = 3, 地点 = '乙楼' WHERE 编号 = 2")));
    for (int n = 1; n <= 8; ++n)
        addPassed(QStringLiteral("15010219900101%1").arg(n, 4, 10, QChar(u'0')),
                  QStringLiteral("考生%1").arg(n), n % 2 ? QStringLiteral("蒙古语") : QStringLiteral("汉语"),
                  QStringLiteral("综合管理"));
    open();
    showRoomsTab();
    click("autoSeat");
    auto* detail = control<QTabWidget>("roomDetail");
    EXPECT_EQ(detail->currentWidget()->objectName(), QStringLiteral("seatingPreview"));
    const QStringList previewed = rows("previewRooms");
    EXPECT_EQ(previewed, (QStringList{QStringLiteral("1 甲楼 汉语 4"), QStringLiteral("2 乙楼 蒙古语 3")}));
    EXPECT_EQ(rows("previewUnseated"),
              QStringList{QStringLiteral("150102199001010007 考生7 蒙古语 综合管理 考场座位已满")});
    EXPECT_EQ(control<QLabel>("previewSummary")->text(),
              QStringLiteral("预览：将安排 7 名考生（汉语 4 名、蒙古语 3 名）；1 名因考场座位已满未能安排。"
                             "点“确认安排”后才写入。"));
    EXPECT_EQ(seated(), 0);
    click("cancelSeating");
    EXPECT_EQ(detail->currentWidget(), control<QTableWidget>("roomCandidates"));
    EXPECT_EQ(seated(), 0);
    EXPECT_EQ(auditTrail(), QStringList());

    // Previewed again, then the rooms change before the confirmation: nothing is written, and the
    // preview shows the seating as it now would be.
    click("autoSeat");
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考场 SET 座位数 = 4 WHERE 编号 = 2")));
    click("confirmSeating");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("预览之后考生或考场已有变动，座位未安排，请重新预览后再确认。"));
    EXPECT_EQ(seated(), 0);
    EXPECT_EQ(rows("previewRooms"),
              (QStringList{QStringLiteral("1 甲楼 汉语 4"), QStringLiteral("2 乙楼 蒙古语 4")}));
    EXPECT_EQ(rows("previewUnseated"), QStringList());

    click("confirmSeating");
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(seatedByRoom(), rows("previewRooms"));
    EXPECT_EQ(seated(), 8);
    EXPECT_EQ(control<QLabel>("status")->text(), QStringLiteral("自动安排座位：安排了 8 名考生。"));
    EXPECT_EQ(detail->currentWidget(), control<QTableWidget>("roomCandidates"));
    EXPECT_FALSE(detail->isTabEnabled(1));
    EXPECT_EQ(control<QTableWidget>("roomList")->item(1, 4)->text(), QStringLiteral("4"));
}

TEST_F(RoomsTab, TheShuffleWithASeedIsReproducibleAndRecorded) {
    for (int n = 1; n <= 8; ++n)
        addPassed(QStringLiteral("15010219900102%1").arg(n, 4, 10, QChar(u'0')),
                  QStringLiteral("考生%1").arg(n), QStringLiteral("汉语"), QStringLiteral("信息技术"));
    open();
    auto* seed = control<QSpinBox>("shuffleSeed");
    EXPECT_FALSE(seed->isEnabled());
    control<QCheckBox>("shuffleSeating")->setChecked(true);
    ASSERT_TRUE(seed->isEnabled());
    seed->setValue(99);
    showRoomsTab();
    const auto seatsOfARun = [&] {
        click("autoSeat");
        EXPECT_TRUE(control<QLabel>("previewSummary")->text().contains(QStringLiteral("按种子 99 随机排序")));
        click("confirmSeating");
        EXPECT_EQ(control<QLabel>("status")->text(),
                  QStringLiteral("自动安排座位：安排了 8 名考生（组内随机，种子 99）。"));
        const QString seats =
            value(QStringLiteral(
                      "SELECT group_concat(座位号, ' ') FROM (SELECT 座位号 FROM 考生 ORDER BY 身份证号码)"))
                .toString();
        EXPECT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 考场编号 = NULL, 座位号 = NULL")));
        return seats;
    };
    const QString first = seatsOfARun();
    EXPECT_NE(first, QStringLiteral("1 2 3 4 5 6 7 8"));
    EXPECT_EQ(seatsOfARun(), first);
    EXPECT_EQ(
        value(QStringLiteral("SELECT group_concat(新值, '|') FROM 操作记录 WHERE 操作 = '自动安排座位'")),
        QVariant(QStringLiteral("组内随机，种子 99：安排 8 名考生|组内随机，种子 99：安排 8 名考生")));
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
