#include "db/ColumnCategory.h"
#include "db/DbOper.h"
#include "db/DbOperSupport.h"
#include "db/Spaces.h"

namespace {

// Element i of the value list, which must be at least as long as the column list.
const QString& valueAt(const QStringList& value, qsizetype i) {
    if (i >= value.size())
        db::fail(QStringLiteral("值的个数少于列的个数。"));
    return value[i];
}

QString bracketed(const QString& name) {
    return u'[' + name + u']';
}

} // namespace

bool DbOper::probeTypes(const QString& TableName, ado::RecordsetPtr& rs, bool nothingToBuild) {
    std::exception_ptr probeFailure;
    if (!rs) {
        try {
            rs = runQuietly(QStringLiteral("select * from ") + TableName + QStringLiteral(" where 1=0"),
                            sql::SurroundingSpaces::Kept);
        } catch (...) {
            probeFailure = std::current_exception();
        }
    }
    if (nothingToBuild)
        return false;
    if (probeFailure)
        std::rethrow_exception(probeFailure);
    if (!rs)
        db::fail(QStringLiteral("无法读取表的列类型。"));
    return true;
}

bool DbOper::EditInsert(const QString& TableName, const QStringList& Field, const QStringList& value,
                        ado::RecordsetPtr& rs, bool Prompt) {
    QString statement;
    const bool built = guarded(Prompt, false, [&] {
        if (!probeTypes(TableName, rs, Field.isEmpty() || value.isEmpty()))
            return false;
        QStringList columns;
        QStringList values;
        for (qsizetype i = 0; i < Field.size(); ++i) {
            columns << bracketed(Field[i]);
            values << sql::insertValue(columnCategory(rs, Field[i]), valueAt(value, i));
        }
        statement = QStringLiteral("insert into ") + bracketed(TableName) + QStringLiteral(" (") +
                    columns.join(u',') + QStringLiteral(")values(") + values.join(u',') + u')';
        return true;
    });
    if (!built)
        return false;
    ado::RecordsetPtr untouched;
    return Query(statement, untouched, Prompt);
}

bool DbOper::EditUpdate(const QString& TableName, const QStringList& Field, const QStringList& value,
                        const QString& debarMeCondition, ado::RecordsetPtr& rs, bool Prompt,
                        qint64* RecordsAffected) {
    QString statement;
    const bool built = guarded(Prompt, false, [&] {
        if (!probeTypes(TableName, rs, Field.isEmpty() || value.isEmpty()))
            return false;
        QStringList assignments;
        for (qsizetype i = 0; i < Field.size(); ++i) {
            const std::optional<QString> assigned =
                sql::assignedValue(columnCategory(rs, Field[i]), valueAt(value, i));
            if (assigned)
                assignments << bracketed(Field[i]) + u'=' + *assigned;
        }
        if (assignments.isEmpty())
            db::fail(QStringLiteral("没有可以更新的列：所给的列都不能用文本值更新。"));
        const QString condition = sql::isBlank(debarMeCondition) ? QStringLiteral("1 = 1") : debarMeCondition;
        statement = QStringLiteral("update ") + bracketed(TableName) + QStringLiteral(" set ") +
                    assignments.join(u',') + QStringLiteral(" where ") + condition;
        return true;
    });
    if (!built)
        return false;
    ado::RecordsetPtr untouched;
    if (!RecordsAffected) // a failing update statement is reported through the result only
        return Query(statement, untouched, false);
    return guarded(Prompt, false, [&] {
        openConnection(QString(), false);
        *RecordsAffected = run(statement, sql::SurroundingSpaces::Trimmed, untouched);
        return true;
    });
}

bool DbOper::EqualRecord(const QString& TableName, const QStringList& Field, const QStringList& value,
                         const QStringList& CantnEqualFeilds, const QString& debarMeCondition,
                         ado::RecordsetPtr& rs, bool Prompt) {
    return guarded(Prompt, false, [&] {
        if (!probeTypes(TableName, rs, CantnEqualFeilds.isEmpty()))
            return false;
        QStringList comparisons;
        for (const QString& name : CantnEqualFeilds) {
            const qsizetype j = Field.indexOf(name);
            if (j < 0)
                continue;
            const std::optional<QString> compared =
                sql::comparedValue(columnCategory(rs, name), valueAt(value, j));
            if (compared)
                comparisons << name + *compared;
        }
        if (comparisons.isEmpty())
            db::fail(QStringLiteral("无法检查重复：所给的唯一列都不在列表中，或不能比较。"));
        QString statement = QStringLiteral("select * from ") + TableName + QStringLiteral(" where ") +
                            comparisons.join(QStringLiteral(" and "));
        if (!sql::isBlank(debarMeCondition))
            statement += QStringLiteral(" and ") + debarMeCondition;
        const ado::RecordsetPtr matches = runQuietly(statement, sql::SurroundingSpaces::Kept);
        return matches && matches->RecordCount() > 0;
    });
}
