#include "toolkit/DataGrid.h"

#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

TEST(DataGrid, ShowsItsSourceAndFreesTheOneItReplaces) {
    toolkit::DataGrid grid;
    EXPECT_EQ(grid.DataSource(), nullptr);

    auto first = std::make_unique<QStandardItemModel>(2, 1);
    QPointer<QStandardItemModel> firstAlive = first.get();
    grid.setDataSource(std::move(first));
    EXPECT_EQ(grid.view()->model(), grid.DataSource());
    EXPECT_EQ(grid.DataSource()->rowCount(), 2);

    grid.setDataSource(std::make_unique<QStandardItemModel>(5, 3));
    EXPECT_TRUE(firstAlive.isNull());
    EXPECT_EQ(grid.view()->model()->rowCount(), 5);

    grid.setCaption(QStringLiteral("共5条记录。"));
    EXPECT_EQ(grid.Caption(), QStringLiteral("共5条记录。"));
}

} // namespace
