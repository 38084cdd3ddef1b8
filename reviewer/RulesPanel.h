#pragma once

#include "support/FieldRule.h"

#include <QList>
#include <QWidget>

class QPushButton;
class QTableWidget;
namespace office {
class Database;
}

namespace reviewer {

// The rules of the form's fields ("rules"): one row per field of the application and the photo, with
// whether it must be filled ("必填", a check box), its format (a list of FieldRule::formats()) and,
// for 数字, its number of digits. "保存" ("saveRules") stores the rows changed, each with its audit
// row; the client checks the form against them from its next opening.
class RulesPanel : public QWidget {
    Q_OBJECT
public:
    explicit RulesPanel(office::Database& database, QWidget* parent = nullptr);

signals:
    void changed(); // a rule was stored

private:
    // One row per field, made once; reload() shows the stored rules in them.
    void build();
    void reload();
    // The rule row `row` shows.
    support::FieldRule shown(int row) const;
    // Stores the rows that differ from what was read; a refused rule is shown and the others stay as
    // typed. False when nothing was stored.
    bool save();

    QTableWidget* table_;     // "ruleTable": 字段, 必填, 格式, 位数
    QPushButton* saveButton_; // "saveRules"
    office::Database& database_;
    QList<support::FieldRule> stored_; // per row, the rule as read
};

} // namespace reviewer
