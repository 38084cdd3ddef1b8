// The reviewer's rules of the form's fields: the demonstration's shown per field, changed in the table
// and stored with their audit rows; the photo only required, digits only for 数字.
#include "tests/reviewer/ReviewerTestSupport.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class RulesPanelTest : public reviewertest::ReviewerTest {
protected:
    int rowOf(const QString& field) {
        auto* table = control<QTableWidget>("ruleTable");
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == field)
                return row;
        ADD_FAILURE() << field.toStdString();
        return 0;
    }
    QTableWidgetItem* required(const QString& field) {
        return control<QTableWidget>("ruleTable")->item(rowOf(field), 1);
    }
    QComboBox* format(const char* field) {
        return testsupport::find<QComboBox>(window.get(),
                                            QStringLiteral("format(%1)").arg(QString::fromUtf8(field)));
    }
    QSpinBox* digits(const char* field) {
        return testsupport::find<QSpinBox>(window.get(),
                                           QStringLiteral("digits(%1)").arg(QString::fromUtf8(field)));
    }
    QVariant rule(const char* column, const QString& field) {
        return value(QStringLiteral("SELECT %1 FROM 字段规则 WHERE 字段 = ?").arg(QString::fromUtf8(column)),
                     {field});
    }
};

TEST_F(RulesPanelTest, ShowsEachFieldsRuleAndStoresTheChangedOnes) {
    open();
    control<QTabWidget>("panels")->setCurrentWidget(control<QWidget>("rules"));
    auto* table = control<QTableWidget>("ruleTable");
    EXPECT_EQ(table->rowCount(), 66); // the 65 application columns and the photo
    EXPECT_EQ(required(QStringLiteral("手机号码"))->checkState(), Qt::Checked);
    EXPECT_EQ(format("手机号码")->currentText(), QStringLiteral("手机号码"));
    EXPECT_EQ(required(QStringLiteral("方向"))->checkState(), Qt::Unchecked);
    EXPECT_FALSE(format("照片")->isEnabled());
    EXPECT_FALSE(digits("毕业证号")->isEnabled());

    const qlonglong audited = value(QStringLiteral("SELECT count(*) FROM 操作记录")).toLongLong();
    format("毕业证号")->setCurrentText(QStringLiteral("数字"));
    EXPECT_TRUE(digits("毕业证号")->isEnabled());
    digits("毕业证号")->setValue(12);
    required(QStringLiteral("毕业证号"))->setCheckState(Qt::Checked);
    required(QStringLiteral("姓名"))->setCheckState(Qt::Unchecked);
    QTest::mouseClick(control<QPushButton>("saveRules"), Qt::LeftButton);

    EXPECT_EQ(rule("必填", QStringLiteral("毕业证号")), QVariant(1LL));
    EXPECT_EQ(rule("格式", QStringLiteral("毕业证号")), QStringLiteral("数字"));
    EXPECT_EQ(rule("位数", QStringLiteral("毕业证号")), QVariant(12LL));
    EXPECT_FALSE(rule("字段", QStringLiteral("姓名")).isValid());                    // asks nothing: no row
    EXPECT_EQ(rule("格式", QStringLiteral("手机号码")), QStringLiteral("手机号码")); // untouched
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM 操作记录")).toLongLong(), audited + 2);

    // Saving again stores and records nothing; the table shows what is stored.
    QTest::mouseClick(control<QPushButton>("saveRules"), Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM 操作记录")).toLongLong(), audited + 2);
    EXPECT_EQ(digits("毕业证号")->value(), 12);
    EXPECT_EQ(required(QStringLiteral("姓名"))->checkState(), Qt::Unchecked);
}

} // namespace
