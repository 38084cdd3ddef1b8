// List and grid fillers: combo boxes from a query, an array or a table's column names, and grids
// from a query.
#include "db/DbOper.h"
#include "db/DbOperSupport.h"
#include "db/Spaces.h"
#include "db/ado/ValueText.h"
#include "toolkit/ABCombo.h"
#include "toolkit/DataGrid.h"
#include "toolkit/FlexGrid.h"

#include <QComboBox>
#include <QStandardItemModel>

namespace db {

namespace {

// A value as a list or a grid shows it: Null and binary values (bytes are no text) as the empty
// text, flags as True/False (ado::Boolean's own text), everything else as its text.
QString valueText(const QVariant& value) {
    if (value.typeId() == QMetaType::QByteArray)
        return {};
    return ado::valueText(value);
}

// The members through which the fillers drive a combo control.
class ComboTarget {
public:
    virtual ~ComboTarget() = default;
    virtual void clear() = 0;
    virtual void addItem(const QVariant& item) = 0; // a value as it came from the database
    virtual void setText(const QString& text) = 0;
};

// The toolkit's drop-down list: Clear, AddItem, Text. Adding items never changes the shown entry,
// and a Null cannot be added.
class DropDownList : public ComboTarget {
public:
    explicit DropDownList(QComboBox* box) : box_(box) {}

    void clear() override { box().clear(); }
    void addItem(const QVariant& item) override {
        if (!item.isValid())
            fail(QStringLiteral("无效使用 Null：下拉列表不能加入空值。"));
        const int shown = box().currentIndex();
        box().addItem(valueText(item));
        if (shown < 0 && !box().isEditable())
            box().setCurrentIndex(-1); // the list selects its first entry by itself
    }
    void setText(const QString& text) override {
        if (box().isEditable()) {
            box().setCurrentText(text);
            return;
        }
        const int index = box().findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (index < 0)
            fail(QStringLiteral("下拉列表中没有“%1”。").arg(text));
        box().setCurrentIndex(index);
    }

private:
    QComboBox& box() {
        if (!box_)
            fail(QStringLiteral("没有给出要填充的下拉列表。"));
        return *box_;
    }
    QComboBox* box_;
};

// The combo control of our own: CBClear, CBAddItem, Text. A Null goes to CBAddItem as it is.
class OwnCombo : public ComboTarget {
public:
    explicit OwnCombo(toolkit::ABCombo* combo) : combo_(combo) {}

    void clear() override { combo().CBClear(); }
    void addItem(const QVariant& item) override {
        combo().CBAddItem(item.isValid() ? valueText(item) : item);
    }
    void setText(const QString& text) override { combo().setText(text); }

private:
    toolkit::ABCombo& combo() {
        if (!combo_)
            fail(QStringLiteral("没有给出要填充的组合框。"));
        return *combo_;
    }
    toolkit::ABCombo* combo_;
};

// How a filler treats a Null among the values: left out, or handed to the control.
enum class NullValues { Skip, Pass };

// The myText rule around the items: myText first, every item equal to it left out, myText shown at
// the end. With an empty myText every item is added and the shown text stays.
class ComboFill {
public:
    ComboFill(ComboTarget& combo, const QString& myText) : combo_(combo), myText_(myText) {
        if (!myText_.isEmpty())
            combo_.addItem(myText_);
    }
    void add(const QVariant& item, NullValues nulls) {
        if (!item.isValid() && nulls == NullValues::Skip)
            return;
        if (myText_.isEmpty())
            combo_.addItem(item);
        else if (item.isValid() && valueText(item) != myText_)
            combo_.addItem(item); // a Null is not unequal to myText
    }
    void finish() {
        if (!myText_.isEmpty())
            combo_.setText(myText_);
    }

private:
    ComboTarget& combo_;
    const QString& myText_;
};

QString whereClause(const QString& whereStr) {
    return sql::isBlank(whereStr) ? QString() : QStringLiteral(" where ") + whereStr;
}

void fillDistinctValues(DbOper& db, ComboTarget& combo, const QString& TableName, const QString& Filed,
                        const QString& whereStr, bool Clear, const QString& myText, NullValues nulls) {
    const ado::RecordsetPtr rs =
        queryUnchecked(db, QStringLiteral("select distinct ") + Filed + QStringLiteral(" from ") + TableName +
                               whereClause(whereStr));
    if (Clear)
        combo.clear();
    ComboFill fill(combo, myText);
    for (; !rs->Eof(); rs->MoveNext())
        fill.add(rs->Fields(0).Value(), nulls);
    fill.finish();
}

void fillColumnNames(DbOper& db, ComboTarget& combo, const QString& TableName, bool Clear,
                     const QString& myText) {
    const ado::RecordsetPtr rs = queryUnchecked(db, QStringLiteral("select * from ") + TableName);
    const int count = rs->FieldCount();
    if (Clear)
        combo.clear();
    ComboFill fill(combo, myText);
    for (int i = 0; i < count; ++i)
        fill.add(rs->Fields(i).Name(), NullValues::Skip);
    fill.finish();
}

// The elements of a QStringList or QVariantList; false for anything else (not an array).
bool arrayElements(const QVariant& myArr, QVariantList& elements) {
    if (myArr.typeId() == QMetaType::QStringList) {
        for (const QString& text : myArr.toStringList())
            elements.append(text);
        return true;
    }
    if (myArr.typeId() == QMetaType::QVariantList) {
        elements = myArr.toList();
        return true;
    }
    return false;
}

// Every row of the recordset, as text, under its column names. The recordset is left on its first
// row.
std::unique_ptr<QStandardItemModel> tableOf(ado::Recordset& rs) {
    const int cols = rs.FieldCount();
    auto table = std::make_unique<QStandardItemModel>(0, cols);
    for (int c = 0; c < cols; ++c)
        table->setHeaderData(c, Qt::Horizontal, rs.Fields(c).Name());
    if (rs.RecordCount() == 0)
        return table;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QList<QStandardItem*> row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row.append(new QStandardItem(valueText(rs.Fields(c).Value())));
        table->appendRow(row);
    }
    rs.MoveFirst();
    return table;
}

} // namespace

} // namespace db

void DbOper::ComboAddValues(QComboBox* myCombo, const QString& TableName, const QString& Filed,
                            const QString& whereStr, bool Clear, const QString& myText, bool Prompt) {
    guarded(Prompt, [&] {
        db::DropDownList combo(myCombo);
        db::fillDistinctValues(*this, combo, TableName, Filed, whereStr, Clear, myText, db::NullValues::Skip);
    });
}

void DbOper::ABComboAddValues(toolkit::ABCombo* myCombo, const QString& TableName, const QString& Filed,
                              const QString& whereStr, bool Clear, const QString& myText, bool Prompt) {
    guarded(Prompt, [&] {
        db::OwnCombo combo(myCombo);
        db::fillDistinctValues(*this, combo, TableName, Filed, whereStr, Clear, myText, db::NullValues::Pass);
    });
}

void DbOper::ComboAddFields(QComboBox* myCombo, const QString& TableName, bool Clear, const QString& myText,
                            bool Prompt) {
    guarded(Prompt, [&] {
        db::DropDownList combo(myCombo);
        db::fillColumnNames(*this, combo, TableName, Clear, myText);
    });
}

void DbOper::ABComboAddFields(toolkit::ABCombo* myCombo, const QString& TableName, bool Clear,
                              const QString& myText, bool Prompt) {
    guarded(Prompt, [&] {
        db::OwnCombo combo(myCombo);
        db::fillColumnNames(*this, combo, TableName, Clear, myText);
    });
}

void DbOper::ComboAddArr(QComboBox* myCombo, const QVariant& myArr, bool Clear, const QString& myText,
                         bool Prompt) {
    guarded(Prompt, [&] {
        db::DropDownList combo(myCombo);
        if (Clear) {
            try {
                combo.clear();
            } catch (...) { // a failed emptying is ignored here
            }
        }
        QVariantList elements;
        if (!db::arrayElements(myArr, elements) || elements.isEmpty())
            return; // nothing to list: not even myText is added
        db::ComboFill fill(combo, myText);
        for (const QVariant& element : elements)
            fill.add(element, db::NullValues::Pass); // a Null element cannot be added: a failure
        fill.finish();
    });
}

void DbOper::ABComboAddArr(toolkit::ABCombo* myCombo, const QVariant& myArr, bool Clear,
                           const QString& myText, bool Prompt) {
    guarded(Prompt, [&] {
        db::OwnCombo combo(myCombo);
        if (Clear)
            combo.clear();
        db::ComboFill fill(combo, myText);
        QVariantList elements;
        if (!db::arrayElements(myArr, elements))
            db::fail(QStringLiteral("要加入组合框的不是数组。"));
        for (const QVariant& element : elements)
            fill.add(element, db::NullValues::Pass);
        fill.finish();
    });
}

// Reports nothing. A failure while reading the rows (a Null in the second column, which has no text)
// ends the operation with the empty list; what was added to the list control stays.
QStringList DbOper::ComboAddValues2(QComboBox* myCombo, const QString& TableName, const QString& Filed,
                                    const QString& whereStr, bool Clear, const QString& RetrunFiled,
                                    bool AddCombo) {
    const QString extraColumn = RetrunFiled.isEmpty() ? QString() : QStringLiteral(",") + RetrunFiled;
    const QString condition = whereStr == QStringLiteral("无") ? QString() : db::whereClause(whereStr);
    ado::RecordsetPtr rs;
    const bool ran = Query(QStringLiteral("select distinct ") + Filed + extraColumn +
                               QStringLiteral(" from ") + TableName + condition,
                           rs, false);
    return guarded(false, QStringList(), [&]() -> QStringList {
        if (myCombo && Clear)
            myCombo->clear();
        if (!ran)
            return {};
        db::DropDownList combo(myCombo);
        QStringList returned;
        for (; !rs->Eof(); rs->MoveNext()) {
            const QVariant first = rs->Fields(0).Value();
            if (!first.isValid())
                continue;
            if (myCombo && AddCombo)
                combo.addItem(first);
            if (!RetrunFiled.isEmpty()) {
                const QVariant second = rs->Fields(1).Value();
                if (!second.isValid())
                    db::fail(QStringLiteral("无效使用 Null：%1 的值为空。").arg(RetrunFiled));
                returned.append(db::valueText(second));
            }
        }
        return returned;
    });
}

void DbOper::MSHFlexGridShow(toolkit::FlexGrid* myMSHFlexGrid, const QString& SQL, ado::RecordsetPtr& myRs,
                             bool Prompt) {
    guarded(Prompt, [&] {
        if (!myRs)
            myRs = std::make_shared<ado::Recordset>();
        if (!Query(SQL, myRs, Prompt))
            return;
        if (!myMSHFlexGrid)
            db::fail(QStringLiteral("没有给出要显示结果的表格。"));
        toolkit::FlexGrid& grid = *myMSHFlexGrid;
        if (myRs->RecordCount() > 0) {
            const int topRow = grid.TopRow();
            grid.setRecordset(*db::tableOf(*myRs));
            grid.setTopRow(topRow);
            grid.setTag(QStringLiteral("1"));
            return;
        }
        // No rows: the headings of the columns that a grid can show (long binary ones cannot).
        QStringList headings;
        for (int i = 0; i < myRs->FieldCount(); ++i)
            if (myRs->Fields(i).Type() != ado::adLongVarBinary)
                headings.append(myRs->Fields(i).Name());
        grid.setRows(2);
        grid.setCols(int(headings.size()) + 1);
        for (int col = 1; col <= headings.size(); ++col) {
            grid.setTextMatrix(0, col, headings[col - 1]);
            grid.setTextMatrix(1, col, QString());
        }
        grid.setTag(QStringLiteral("0"));
    });
}

void DbOper::DataGridShow(toolkit::DataGrid* myDataGrid, const QString& SQL, ado::RecordsetPtr& myRs,
                          bool Prompt) {
    guarded(Prompt, [&] {
        if (!myRs)
            myRs = std::make_shared<ado::Recordset>();
        if (!Query(SQL, myRs, Prompt))
            return;
        if (!myDataGrid)
            db::fail(QStringLiteral("没有给出要显示结果的表格。"));
        myDataGrid->setDataSource(db::tableOf(*myRs));
        myDataGrid->setCaption(QStringLiteral("共%1条记录。").arg(myRs->RecordCount()));
    });
}
