#include "toolkit/ABCombo.h"

#include <gtest/gtest.h>

namespace {

TEST(ABCombo, AddingItemsKeepsTheShownText) {
    toolkit::ABCombo combo;
    combo.CBAddItem(QStringLiteral("甲"));
    combo.CBAddItem(QVariant()); // Null: an empty entry
    combo.CBAddItem(QStringLiteral("乙"));
    ASSERT_EQ(combo.ItemCount(), 3);
    EXPECT_EQ(combo.Item(0), QStringLiteral("甲"));
    EXPECT_EQ(combo.Item(1), QString());
    EXPECT_EQ(combo.Item(2), QStringLiteral("乙"));
    EXPECT_EQ(combo.Text(), QString());
}

TEST(ABCombo, TextSelectsAListedItemOrShowsAnyOther) {
    toolkit::ABCombo combo;
    combo.CBAddItem(QStringLiteral("甲"));
    combo.CBAddItem(QStringLiteral("乙"));
    combo.setText(QStringLiteral("甲")); // the entry that adding left current, yet not shown
    EXPECT_EQ(combo.Text(), QStringLiteral("甲"));
    combo.setText(QStringLiteral("乙"));
    EXPECT_EQ(combo.Text(), QStringLiteral("乙"));
    combo.setText(QStringLiteral("丙"));
    EXPECT_EQ(combo.Text(), QStringLiteral("丙"));
    EXPECT_EQ(combo.ItemCount(), 2);

    combo.CBClear();
    EXPECT_EQ(combo.ItemCount(), 0);
    EXPECT_EQ(combo.Text(), QString());
}

} // namespace
