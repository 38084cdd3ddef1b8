#include "binding/FormSql.h"

#include "db/DbOper.h"
#include "db/ado/Error.h"
#include "db/ado/ValueText.h"
#include "toolkit/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <limits>

namespace binding {

const toolkit::ControlArray* ControlRef::group() const {
    const auto* group = std::get_if<const toolkit::ControlArray*>(&item_);
    return group ? *group : nullptr;
}

QWidget* ControlRef::control() const {
    const auto* control = std::get_if<QWidget*>(&item_);
    return control ? *control : nullptr;
}

namespace {

// The Tag of a control: the name of the column it shows.
QString tagOf(const QWidget* control) {
    return control->property("Tag").toString();
}

// A box of several lines shows its line ends as one kind; the text it was given and the line end that
// text uses are kept with it, so that what it gives back is what it was given until the candidate
// changes it, and lines he adds end as the others do. A text without line ends takes CR LF, the line
// end of the system's text.
const char* const ShownTextProperty = "BoundText";
const char* const LineEndProperty = "BoundLineEnd";

QString linesText(const QPlainTextEdit* lines) {
    const QString shown = lines->toPlainText();
    const QString given = lines->property(ShownTextProperty).toString();
    if (QString(given).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) == shown)
        return given;
    const QVariant lineEnd = lines->property(LineEndProperty);
    return lineEnd.isValid() && lineEnd.toString() == QStringLiteral("\n")
               ? shown
               : QString(shown).replace(u'\n', QStringLiteral("\r\n"));
}

void setLinesText(QPlainTextEdit* lines, const QString& text) {
    const bool lineFeedsOnly = text.contains(u'\n') && !text.contains(QStringLiteral("\r\n"));
    lines->setProperty(LineEndProperty, lineFeedsOnly ? QStringLiteral("\n") : QStringLiteral("\r\n"));
    lines->setProperty(ShownTextProperty, text);
    lines->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The shown text of a text box (one line or several) or a drop-down list; nullopt for any other
// control, which the binding passes over.
std::optional<QString> boundText(const QWidget* control) {
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(control))
        return linesText(lines);
    if (const auto* box = qobject_cast<const QComboBox*>(control))
        return box->currentText();
    return std::nullopt;
}

bool isBound(const QWidget* control) {
    return boundText(control).has_value();
}

// Sets the text of a text box; false for any other control.
bool setTextBoxText(QWidget* control, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(text);
        return true;
    }
    if (auto* lines = qobject_cast<QPlainTextEdit*>(control)) {
        setLinesText(lines, text);
        return true;
    }
    return false;
}

// Applies `single` to every member of each group that has members, and to each other argument
// itself, in order. The result of `single` is passed over: a failed control keeps its content and
// the walk goes on.
template <typename Single> void walk(const ControlList& controls, Single single) {
    for (const ControlRef& item : controls) {
        if (const toolkit::ControlArray* group = item.group()) {
            for (QWidget* member : group->Members())
                single(member);
        } else if (QWidget* control = item.control()) {
            single(control);
        }
    }
}

} // namespace

FormSql& FormSql::Instance() {
    static FormSql instance;
    return instance;
}

// ---- Control binding ----

void FormSql::ClearControlsValue(const ControlList& Controls) {
    walk(Controls, [this](QWidget* control) { ClearControlValue(control); });
}

void FormSql::ClearControlValue(QWidget* Control) {
    if (!setTextBoxText(Control, QString()))
        if (auto* box = qobject_cast<QComboBox*>(Control))
            SetComboText(box, QString());
}

void FormSql::SetControlsValue(const ado::RecordsetPtr& rs, const ControlList& Controls) {
    walk(Controls, [this, &rs](QWidget* control) { SetControlValue(rs, control); });
}

bool FormSql::SetControlValue(const ado::RecordsetPtr& rs, QWidget* Control) {
    if (!isBound(Control))
        return true;
    std::optional<ado::Field> field;
    try {
        if (!rs)
            return false;
        field = rs->Fields(tagOf(Control));
    } catch (const ado::Error&) {
        return false; // the Tag names no column: the control keeps its content
    }
    const QString text = FieldText(field);
    if (!setTextBoxText(Control, text))
        SetComboText(qobject_cast<QComboBox*>(Control), text);
    return true;
}

QString FormSql::FieldText(const std::optional<ado::Field>& field) {
    if (!field)
        return QString();
    try {
        return ado::valueText(field->Value());
    } catch (const ado::Error&) {
        return QString(); // no current row, or the recordset was closed
    }
}

void FormSql::SetComboText(QComboBox* box, const QString& text) {
    if (!box)
        return;
    if (box->isEditable()) {
        box->setEditText(text);
        return;
    }
    int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !text.isEmpty()) {
        // A stored value the list no longer offers (an entry renamed since) is shown as an entry of
        // its own, so that it is neither hidden nor erased when the form is stored again.
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// ---- The pending record ----

void FormSql::NewRecords(DbOper& pDbOper, const QString& pTableName, const QString& pCondition,
                         const QString& pDebarMeCondition) {
    record_ = Record();
    record_.dbOper = &pDbOper;
    record_.tableName = pTableName;
    record_.condition = pCondition;
    record_.debarMeCondition = pDebarMeCondition;
}

void FormSql::AddRecord_Controls(const ControlList& Controls) {
    walk(Controls, [this](QWidget* control) { AddRecord_Control(control); });
}

QStringList FormSql::BoundTexts(const ControlList& Controls) {
    QStringList texts;
    walk(Controls, [&texts](QWidget* control) {
        if (const std::optional<QString> text = boundText(control))
            texts << *text;
    });
    return texts;
}

bool FormSql::AddRecord_Control(QWidget* Control) {
    const std::optional<QString> text = boundText(Control);
    return !text || AddRecord(tagOf(Control), *text);
}

bool FormSql::AddRecord(const QString& pField, const QString& pValue) {
    if (record_.upperIndex == std::numeric_limits<qint16>::max())
        return false; // the 16-bit upper index would overflow: the record keeps its pairs
    ++record_.upperIndex;
    record_.fields.append(pField);
    record_.values.append(pValue);
    return true;
}

bool FormSql::EqualRecord(const QStringList& CantnEqualFeilds) {
    if (!record_.dbOper)
        return false;
    ado::RecordsetPtr rs;
    return record_.dbOper->EqualRecord(record_.tableName, record_.fields, record_.values, CantnEqualFeilds,
                                       record_.debarMeCondition, rs, true);
}

bool FormSql::QueryUpdate(qint64* RecordsAffected) {
    if (!record_.dbOper)
        return false;
    ado::RecordsetPtr rs;
    return record_.dbOper->EditUpdate(record_.tableName, record_.fields, record_.values, record_.condition,
                                      rs, true, RecordsAffected);
}

bool FormSql::QueryInsert() {
    if (!record_.dbOper)
        return false;
    ado::RecordsetPtr rs;
    return record_.dbOper->EditInsert(record_.tableName, record_.fields, record_.values, rs, true);
}

bool FormSql::QueryDelete(DbOper& pDbOper, const QString& pTableName, const QString& pWhere, bool Prompt) {
    if (Prompt) {
        const QString question = QStringLiteral("确定要删除%1的记录吗？")
                                     .arg(pWhere.isEmpty() ? QStringLiteral("所有") : QStringLiteral("选择"));
        if (toolkit::showMessage(question, toolkit::MsgIcon::None, toolkit::MsgButtons::YesNo,
                                 QStringLiteral("选择")) != toolkit::MsgAnswer::Yes)
            return false;
    }
    QString statement = QStringLiteral("delete from ") + pTableName;
    if (!pWhere.isEmpty())
        statement += QStringLiteral(" where ") + pWhere;
    ado::RecordsetPtr rs;
    return pDbOper.Query(statement, rs, Prompt);
}

} // namespace binding
