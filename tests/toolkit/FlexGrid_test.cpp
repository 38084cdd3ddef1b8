#include "toolkit/FlexGrid.h"

#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<QStandardItemModel> table(int rows, const QStringList& headings) {
    auto model = std::make_unique<QStandardItemModel>(rows, int(headings.size()));
    model->setHorizontalHeaderLabels(headings);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < headings.size(); ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("%1-%2").arg(r).arg(c)));
    return model;
}

TEST(FlexGrid, CellsCountTheFixedRowAndColumn) {
    toolkit::FlexGrid grid;
    grid.setRows(2);
    grid.setCols(3);
    grid.setTextMatrix(0, 0, QStringLiteral("角"));
    grid.setTextMatrix(0, 2, QStringLiteral("姓名"));
    grid.setTextMatrix(1, 0, QStringLiteral("1"));
    grid.setTextMatrix(1, 2, QStringLiteral("张三"));
    grid.setTextMatrix(2, 1, QStringLiteral("outside")); // ignored
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("角"));
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("姓名"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("张三"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QString());
    EXPECT_EQ(grid.TextMatrix(2, 1), QString());

    grid.setRows(0); // the fixed row always stays
    grid.setCols(0);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Cols(), 1);
}

TEST(FlexGrid, RecordsetFillsHeadingsAndRowsBesideTheFixedColumn) {
    toolkit::FlexGrid grid;
    grid.setTextMatrix(0, 0, QStringLiteral("old"));
    grid.setTextMatrix(1, 1, QStringLiteral("old"));
    grid.setRecordset(*table(3, {QStringLiteral("编号"), QStringLiteral("姓名")}));
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 0), QString());
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("编号"));
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("姓名"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QString());
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("0-0"));
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("2-1"));
}

TEST(FlexGrid, TopRowScrollsAndSurvivesANewRecordset) {
    toolkit::FlexGrid grid;
    grid.resize(300, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_EQ(grid.TopRow(), 1);

    grid.setRecordset(*table(100, {QStringLiteral("编号")}));
    grid.setTopRow(40);
    EXPECT_EQ(grid.TopRow(), 40);

    const int remembered = grid.TopRow();
    grid.setRecordset(*table(100, {QStringLiteral("编号")}));
    grid.setTopRow(remembered);
    EXPECT_EQ(grid.TopRow(), 40);

    grid.setRecordset(*table(3, {QStringLiteral("编号")})); // nothing to scroll
    grid.setTopRow(40);
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST(FlexGrid, TagIsTheDynamicProperty) {
    toolkit::FlexGrid grid;
    grid.setTag(QStringLiteral("1"));
    EXPECT_EQ(grid.property("Tag").toString(), QStringLiteral("1"));
    EXPECT_EQ(grid.Tag(), QStringLiteral("1"));
}

} // namespace
