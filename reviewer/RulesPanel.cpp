/*
 * Edits the rules for the form's fields in a table with one row per field: whether it is required,
 * its format and its number of digits. build creates the rows and their widgets once, and reload
 * then fills them and keeps the rules as read in stored_, in row order. save compares each row
 * with stored_, writes just the rows that differ and emits changed if at least one was stored.
 */
#include "reviewer/RulesPanel.h"

#include "office/FieldRules.h"
#include "reviewer/Controls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reviewer {

namespace {

// The order must match the header labels and the column count of 4 in the constructor.
enum Column { FieldColumn, RequiredColumn, FormatColumn, DigitsColumn };
const QString Photo = QStringLiteral("照片");
const QString Digits = QStringLiteral("数字");

} // namespace

RulesPanel::RulesPanel(office::Database& database, QWidget* parent) : QWidget(parent), database_(database) {
    setObjectName(QStringLiteral("rules"));
    table_ = new QTableWidget(0, 4, this);
    table_->setObjectName(QStringLiteral("ruleTable"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("字段"), QStringLiteral("必填"), QStringLiteral("格式"), QStringLiteral("位数")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(FieldColumn, QHeaderView::Stretch);
    saveButton_ = reviewer::button("saveRules", QStringLiteral("保存"), this,
                                   QStringLiteral("考生下次打开报名表时按这些规则检查"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(saveButton_, 0, Qt::AlignLeft);
    connect(saveButton_, &QPushButton::clicked, this, &RulesPanel::save);
    build();
    reload();
}

void RulesPanel::build() {
    const QStringList fields = office::FieldRules::fields();
    table_->setRowCount(int(fields.size()));
    for (int row = 0; row < fields.size(); ++row) {
        auto* name = new QTableWidgetItem(fields[row]);
        // Not editable, because reload and shown read the field's name back from this cell to
        // match its rule.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table_->setItem(row, FieldColumn, name);
        auto* required = new QTableWidgetItem;
        required->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        table_->setItem(row, RequiredColumn, required);

        auto* format = new QComboBox;
        format->setObjectName(QStringLiteral("format(%1)").arg(fields[row]));
        format->addItem(QString());
        format->addItems(support::FieldRule::formats());
        format->setEnabled(fields[row] != Photo); // the photo can only be required
        table_->setCellWidget(row, FormatColumn, format);
        auto* digits = new QSpinBox;
        digits->setObjectName(QStringLiteral("digits(%1)").arg(fields[row]));
        // The special text replaces the minimum, so a count of 0 reads as 不限.
        digits->setRange(0, 50);
        digits->setSpecialValueText(QStringLiteral("不限"));
        table_->setCellWidget(row, DigitsColumn, digits);
        // A digit count belongs to the 数字 format alone: with 数字 and 6, choosing another format
        // turns the count to 0 and locks the box, so save writes 0.
        connect(format, &QComboBox::currentTextChanged, digits, [digits](const QString& chosen) {
            digits->setEnabled(chosen == Digits);
            if (chosen != Digits)
                digits->setValue(0);
        });
    }
}

void RulesPanel::reload() {
    office::FieldRules rules(database_);
    const auto read = rules.list();
    if (!read) {
        reviewer::showError(QStringLiteral("读取填写规则失败：") + read.message(), this);
        return;
    }
    stored_.clear();
    for (int row = 0; row < table_->rowCount(); ++row) {
        // A field with no rule stored gets this default: not required, no format, 0 digits. It
        // enters stored_ as well, which keeps the indexes equal to the rows.
        support::FieldRule rule{table_->item(row, FieldColumn)->text(), false, QString(), 0};
        for (const support::FieldRule& r : *read)
            if (r.field == rule.field)
                rule = r;
        stored_ << rule;
        table_->item(row, RequiredColumn)->setCheckState(rule.required ? Qt::Checked : Qt::Unchecked);
        auto* format = qobject_cast<QComboBox*>(table_->cellWidget(row, FormatColumn));
        auto* digits = qobject_cast<QSpinBox*>(table_->cellWidget(row, DigitsColumn));
        // A format the box does not offer gives -1 and falls back to the blank first item.
        // Changing the format can run the handler from build, which zeroes the digits, so the
        // stored count is set afterwards.
        format->setCurrentIndex(qMax(0, format->findText(rule.format)));
        // Set here too, because currentTextChanged stays silent when the format is the same, as
        // for a blank one on the first load.
        digits->setEnabled(rule.format == Digits);
        digits->setValue(rule.digits);
    }
}

support::FieldRule RulesPanel::shown(int row) const {
    const auto* format = qobject_cast<const QComboBox*>(table_->cellWidget(row, FormatColumn));
    const auto* digits = qobject_cast<const QSpinBox*>(table_->cellWidget(row, DigitsColumn));
    return support::FieldRule{table_->item(row, FieldColumn)->text(),
                              table_->item(row, RequiredColumn)->checkState() == Qt::Checked,
                              format ? format->currentText() : QString(), digits ? digits->value() : 0};
}

bool RulesPanel::save() {
    office::FieldRules rules(database_);
    bool stored = false;
    bool refused = false;
    // stored_ is empty if the rules could not be read at the start, and then nothing is written.
    for (int row = 0; row < table_->rowCount() && row < stored_.size(); ++row) {
        const support::FieldRule rule = shown(row);
        const support::FieldRule& before = stored_[row];
        if (rule.required == before.required && rule.format == before.format && rule.digits == before.digits)
            continue;
        // A refused row does not stop the others. If the second of three changed rows is refused,
        // the first and third are stored, changed is emitted and the result is true.
        if (const auto result = rules.set(rule); !result) {
            reviewer::showError(result.message(), this);
            refused = true;
            continue;
        }
        stored_[row] = rule;
        stored = true;
    }
    // After a refusal the table is not read again, so the refused values stay there to be
    // corrected.
    if (!refused)
        reload();
    if (stored)
        emit changed();
    return stored;
}

} // namespace reviewer
