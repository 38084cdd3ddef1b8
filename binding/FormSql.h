#pragma once

#include "db/ado/Recordset.h"
#include "toolkit/ControlArray.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

class DbOper;
class QComboBox;
class QWidget;

namespace binding {

// One argument of the control-walking operations: a single control or a control group.
class ControlRef {
public:
    ControlRef(QWidget* control) : item_(control) {}                  // NOLINT: implicit by design
    ControlRef(const toolkit::ControlArray& group) : item_(&group) {} // NOLINT: implicit by design

    const toolkit::ControlArray* group() const; // nullptr for a single control
    QWidget* control() const;                   // nullptr for a group

private:
    std::variant<QWidget*, const toolkit::ControlArray*> item_;
};
using ControlList = QList<ControlRef>;

// The pending record (column/value pairs with a table, a database object, an update condition and an
// exclusion condition) and the binding of text boxes and drop-down lists to columns by their "Tag"
// property. The program has one instance, FormSql::Instance(); its only state is the pending record,
// which every NewRecords replaces whole.
class FormSql {
public:
    static FormSql& Instance();

    // Control binding. The walking operations pass over every failure of a single control.
    void ClearControlsValue(const ControlList& Controls);
    void ClearControlValue(QWidget* Control);
    void SetControlsValue(const ado::RecordsetPtr& rs, const ControlList& Controls);
    // False when there is no recordset or the control's Tag names no field of it (the control then keeps
    // its content). A row-less recordset empties the control.
    bool SetControlValue(const ado::RecordsetPtr& rs, QWidget* Control);

    // The pending record.
    // Discards the previous record and starts an empty one; pDbOper must outlive the record's use.
    void NewRecords(DbOper& pDbOper, const QString& pTableName, const QString& pCondition,
                    const QString& pDebarMeCondition);
    void AddRecord_Controls(const ControlList& Controls);
    // The texts AddRecord_Controls would append for `Controls`, in the same order.
    static QStringList BoundTexts(const ControlList& Controls);
    bool AddRecord_Control(QWidget* Control);                     // false on overflow
    bool AddRecord(const QString& pField, const QString& pValue); // false on overflow (record unchanged)
    // These three hand the record unchanged to DbOper with Prompt true; false before any NewRecords.
    bool EqualRecord(const QStringList& CantnEqualFeilds);
    // With RecordsAffected, the number of rows the update changed (see DbOper::EditUpdate).
    bool QueryUpdate(qint64* RecordsAffected = nullptr);
    bool QueryInsert();
    // Asks "确定要删除所有/选择的记录吗？" (Yes/No, titled 选择) when Prompt is true; runs nothing on No.
    bool QueryDelete(DbOper& pDbOper, const QString& pTableName, const QString& pWhere, bool Prompt);

    // Read access for callers and tests.
    const QString& TableName() const { return record_.tableName; }
    const QStringList& Fields() const { return record_.fields; }
    const QStringList& Values() const { return record_.values; }
    qint16 UpperIndex() const { return record_.upperIndex; }
    const QString& Condition() const { return record_.condition; }
    const QString& DebarMeCondition() const { return record_.debarMeCondition; }

    // Test hook: forgets the pending record, its DbOper included, as before the first NewRecords. The
    // test support calls it before every test, so that no test sees a record (or a DbOper that no
    // longer exists) left by another.
    void resetForTest() { record_ = Record(); }

private:
    // The field's value as text; empty for no field, Null, or any failure to read it (no current row).
    static QString FieldText(const std::optional<ado::Field>& field);
    // Shows `text` in the box: its edit text when editable, else the entry equal to it; a list without
    // that entry gets it added (an empty text selects no entry).
    static void SetComboText(QComboBox* box, const QString& text);

    // The pending record, in the order of its members; nothing before the first NewRecords.
    struct Record {
        DbOper* dbOper = nullptr;
        QString tableName;
        QStringList fields;
        QStringList values;
        qint16 upperIndex = -1; // the last index of fields and values (16 bits, as callers count)
        QString condition;
        QString debarMeCondition;
    };
    Record record_;
};

} // namespace binding
