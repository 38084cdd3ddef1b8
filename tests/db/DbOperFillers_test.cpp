#include "db/DbOper.h"
#include "tests/common/MessageRecorder.h"
#include "tests/common/RegistrationFixture.h"
#include "toolkit/ABCombo.h"
#include "toolkit/DataGrid.h"
#include "toolkit/FlexGrid.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A table 名单 on a real SQLite file, opened through DbOper.
class Fillers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx.execute(
            QStringLiteral("create table 名单 (编号 int primary key, 照片 image, 城市 nvarchar(20), "
                           "区 nvarchar(20))")));
        const QVariantList rows[] = {{1, QStringLiteral("北京"), QStringLiteral("东城")},
                                     {2, QStringLiteral("上海"), QStringLiteral("黄浦")},
                                     {3, QStringLiteral("北京"), QStringLiteral("西城")},
                                     {4, QVariant(), QStringLiteral("无名")},
                                     {5, QStringLiteral("广州"), QVariant()}};
        for (const QVariantList& row : rows)
            ASSERT_TRUE(
                fx.execute(QStringLiteral("insert into 名单 (编号, 城市, 区) values (?, ?, ?)"), row));
        ASSERT_TRUE(db.OpenDataBaseSqlServer(fx.dataSource(), QString(), QString(), QString(), false));
    }

    testsupport::RegistrationFixture fx;
    DbOper db;
};

QStringList items(const QComboBox& combo) {
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list.append(combo.itemText(i));
    return list;
}

QStringList items(const toolkit::ABCombo& combo) {
    QStringList list;
    for (int i = 0; i < combo.ItemCount(); ++i)
        list.append(combo.Item(i));
    return list;
}

const QString Ordered = QStringLiteral("1=1 order by 城市");

TEST_F(Fillers, ComboAddValuesListsDistinctValuesWithMyTextFirst) {
    const QString bj = QStringLiteral("北京"), sh = QStringLiteral("上海"), gz = QStringLiteral("广州");
    struct Case {
        const char* what;
        QString whereStr;
        QString myText;
        QStringList expected;
        QString shown;
    } cases[] = {
        {"myText first and once", Ordered, bj, {bj, sh, gz}, bj},
        {"no myText", Ordered, QString(), {sh, bj, gz}, QString()},
        {"myText not in the table",
         Ordered,
         QStringLiteral("深圳"),
         {QStringLiteral("深圳"), sh, bj, gz},
         QStringLiteral("深圳")},
        {"a condition", QStringLiteral("编号 < 3 order by 城市"), QString(), {sh, bj}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QComboBox combo; // list-only
        combo.addItem(QStringLiteral("旧"));
        db.ComboAddValues(&combo, QStringLiteral("名单"), QStringLiteral("城市"), c.whereStr, true, c.myText,
                          true);
        EXPECT_EQ(items(combo), c.expected);
        EXPECT_EQ(combo.currentText(), c.shown);
    }
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

TEST_F(Fillers, BlankConditionsAddNoWhereClause) {
    // A where clause of blanks or of 无 would fail, and the lists would stay empty.
    QComboBox combo;
    db.ComboAddValues(&combo, QStringLiteral("名单"), QStringLiteral("城市"), QStringLiteral("   "), true,
                      QString(), true);
    EXPECT_EQ(combo.count(), 3);
    for (const QString& whereStr : {QString(), QStringLiteral("  "), QStringLiteral("无")}) {
        SCOPED_TRACE(whereStr.toStdString());
        const QStringList numbers = db.ComboAddValues2(&combo, QStringLiteral("名单"), QStringLiteral("区"),
                                                       whereStr, true, QStringLiteral("编号"), true);
        EXPECT_EQ(sorted(numbers), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                QStringLiteral("4")}));
        EXPECT_EQ(combo.count(), 4);
    }

    // For ComboAddValues 无 is a condition like any other: it fails, and what was done stays.
    testsupport::MessageRecorder boxes;
    db.ComboAddValues(&combo, QStringLiteral("名单"), QStringLiteral("城市"), QStringLiteral("无"), true,
                      QStringLiteral("北京"), true);
    EXPECT_EQ(items(combo), QStringList{QStringLiteral("北京")});
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("错误信息"));
    EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Critical);

    // Blanks are spaces only, as everywhere in the layer: a tab is a condition (and not a valid one).
    db.ComboAddValues(&combo, QStringLiteral("名单"), QStringLiteral("城市"), QStringLiteral("\t"), true,
                      QString(), true);
    EXPECT_EQ(boxes.count(), 2);
}

TEST_F(Fillers, ComboAddValues2ReturnsTheSecondColumnOfRowsWithAFirstValue) {
    QComboBox combo;
    combo.addItem(QStringLiteral("旧"));
    QStringList returned =
        db.ComboAddValues2(&combo, QStringLiteral("名单"), QStringLiteral("城市"),
                           QStringLiteral("编号 <> 2 order by 编号"), true, QStringLiteral("编号"), true);
    EXPECT_EQ(returned, (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")}));
    EXPECT_EQ(items(combo),
              (QStringList{QStringLiteral("北京"), QStringLiteral("北京"), QStringLiteral("广州")}));

    returned = db.ComboAddValues2(&combo, QStringLiteral("名单"), QStringLiteral("城市"), QString(), false,
                                  QString(), false);
    EXPECT_TRUE(returned.isEmpty()); // no second column asked for
    EXPECT_EQ(combo.count(), 3);     // neither emptied nor filled

    // A Null in the second column has no text: the result is the empty list, what was listed stays.
    returned =
        db.ComboAddValues2(&combo, QStringLiteral("名单"), QStringLiteral("区"),
                           QStringLiteral("编号 < 5 order by 编号"), true, QStringLiteral("城市"), true);
    EXPECT_TRUE(returned.isEmpty());
    EXPECT_EQ(items(combo), (QStringList{QStringLiteral("东城"), QStringLiteral("黄浦"),
                                         QStringLiteral("西城"), QStringLiteral("无名")}));

    testsupport::MessageRecorder boxes;
    returned = db.ComboAddValues2(&combo, QStringLiteral("没有这张表"), QStringLiteral("城市"), QString(),
                                  true, QStringLiteral("编号"), true);
    EXPECT_TRUE(returned.isEmpty());
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Fillers, ABComboAddValuesPassesNullsOnlyWithoutMyText) {
    toolkit::ABCombo combo;
    db.ABComboAddValues(&combo, QStringLiteral("名单"), QStringLiteral("城市"), Ordered, true, QString(),
                        true);
    EXPECT_EQ(items(combo), (QStringList{QString(), QStringLiteral("上海"), QStringLiteral("北京"),
                                         QStringLiteral("广州")}));
    EXPECT_EQ(combo.Text(), QString());

    db.ABComboAddValues(&combo, QStringLiteral("名单"), QStringLiteral("城市"), Ordered, true,
                        QStringLiteral("广州"), true);
    EXPECT_EQ(items(combo),
              (QStringList{QStringLiteral("广州"), QStringLiteral("上海"), QStringLiteral("北京")}));
    EXPECT_EQ(combo.Text(), QStringLiteral("广州"));
}

TEST_F(Fillers, ComboAddFieldsListsColumnNamesInOrder) {
    const QStringList columns{QStringLiteral("编号"), QStringLiteral("照片"), QStringLiteral("城市"),
                              QStringLiteral("区")};
    QComboBox combo;
    db.ComboAddFields(&combo, QStringLiteral("名单"), true, QString(), true);
    EXPECT_EQ(items(combo), columns);
    EXPECT_EQ(combo.currentIndex(), -1);

    toolkit::ABCombo own;
    db.ABComboAddFields(&own, QStringLiteral("名单"), true, QStringLiteral("城市"), true);
    EXPECT_EQ(items(own), (QStringList{QStringLiteral("城市"), QStringLiteral("编号"), QStringLiteral("照片"),
                                       QStringLiteral("区")}));
    EXPECT_EQ(own.Text(), QStringLiteral("城市"));
}

TEST_F(Fillers, EmptyAndMissingArraysDifferBetweenTheTwoCombos) {
    testsupport::MessageRecorder boxes;
    const QString myText = QStringLiteral("请选择");
    for (const QVariant& array : {QVariant(QStringList()), QVariant(QVariantList()), QVariant(),
                                  QVariant(QStringLiteral("不是数组"))}) {
        SCOPED_TRACE(array.typeName() ? array.typeName() : "invalid");
        QComboBox combo;
        combo.addItem(QStringLiteral("旧"));
        db.ComboAddArr(&combo, array, true, myText, true);
        EXPECT_EQ(combo.count(), 0); // emptied, then nothing: not even myText
        EXPECT_EQ(combo.currentText(), QString());

        toolkit::ABCombo own;
        own.CBAddItem(QStringLiteral("旧"));
        db.ABComboAddArr(&own, array, true, myText, true);
        EXPECT_EQ(items(own), QStringList{myText}); // myText is added before the array is looked at
    }
    // Only the two that are not arrays fail, and only for the combo of our own.
    EXPECT_EQ(boxes.count(), 2);

    QComboBox combo;
    db.ComboAddArr(&combo, QStringList{QStringLiteral("甲"), myText, QStringLiteral("乙")}, false, myText,
                   true);
    EXPECT_EQ(items(combo), (QStringList{myText, QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(combo.currentText(), myText);
    db.ComboAddArr(&combo, QVariantList{QStringLiteral("丙"), QVariant()}, true, QString(), true);
    EXPECT_EQ(items(combo), QStringList{QStringLiteral("丙")}); // a Null cannot be listed: the failure path
    EXPECT_EQ(boxes.count(), 3);
}

TEST_F(Fillers, FlexGridShowsHeadingsWithoutLongBinaryColumnsForAnEmptyResult) {
    toolkit::FlexGrid grid;
    ado::RecordsetPtr rs;
    db.MSHFlexGridShow(&grid, QStringLiteral("select 编号, 照片, 城市 from 名单 where 编号 = 0"), rs, true);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("编号"));
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("城市"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QString());
    EXPECT_EQ(grid.TextMatrix(1, 2), QString());
    EXPECT_EQ(grid.Tag(), QStringLiteral("0"));
}

TEST_F(Fillers, FlexGridShowsRowsAndKeepsItsScrollPosition) {
    for (int i = 10; i < 110; ++i)
        ASSERT_TRUE(fx.execute(QStringLiteral("insert into 名单 (编号, 城市) values (?, ?)"),
                               {i, QStringLiteral("城%1").arg(i)}));
    toolkit::FlexGrid grid;
    grid.resize(300, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    ado::RecordsetPtr rs;
    const QString sql = QStringLiteral("select 编号, 城市 from 名单 order by 编号");
    db.MSHFlexGridShow(&grid, sql, rs, true);
    EXPECT_EQ(grid.Rows(), 106);
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("城市"));
    EXPECT_EQ(grid.TextMatrix(6, 1), QStringLiteral("10"));
    EXPECT_EQ(grid.Tag(), QStringLiteral("1"));

    grid.setTopRow(30);
    db.MSHFlexGridShow(&grid, sql, rs, true);
    EXPECT_EQ(grid.TopRow(), 30);
    EXPECT_EQ(rs->RecordCount(), 105);
    EXPECT_FALSE(rs->Eof()); // left on its first row for the caller

    testsupport::MessageRecorder boxes;
    db.MSHFlexGridShow(&grid, QStringLiteral("select 编号 from 没有这张表"), rs, true);
    EXPECT_EQ(boxes.count(), 1); // the query's own box, once
    EXPECT_EQ(grid.Rows(), 106);
}

TEST_F(Fillers, DataGridCaptionCountsTheRecords) {
    for (int i = 10; i < 17; ++i)
        ASSERT_TRUE(fx.execute(QStringLiteral("insert into 名单 (编号) values (?)"), {i}));
    toolkit::DataGrid grid;
    ado::RecordsetPtr rs;
    db.DataGridShow(&grid, QStringLiteral("名单"), rs, true);
    EXPECT_EQ(grid.Caption(), QStringLiteral("共12条记录。"));
    ASSERT_NE(grid.DataSource(), nullptr);
    EXPECT_EQ(grid.DataSource()->rowCount(), 12);
    EXPECT_EQ(grid.DataSource()->columnCount(), 4);
    EXPECT_EQ(grid.DataSource()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("城市"));
    EXPECT_EQ(rs->RecordCount(), 12);
}

} // namespace
