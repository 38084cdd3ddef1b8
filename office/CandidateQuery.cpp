#include "office/CandidateQuery.h"

#include "db/ado/Recordset.h"
#include "office/AuditLog.h"
#include "office/Database.h"
#include "office/Guarded.h"
#include "office/PageDetails.h"
#include "office/Statements.h"
#include "registration/ApplicationForm.h"

namespace office {

namespace {

using statements::text;

const QString From = QStringLiteral(" from 考生 left join 考场 on 考场.编号 = 考生.考场编号");

// Each candidate's newest review or seating decision, as the number of its line in the audit table.
// The actions are the audit table's own names, never outside input.
QString latestDecisions() {
    return QStringLiteral(" left join (select 考生 as 决定考生, max(编号) as 最新决定 from 操作记录 "
                          "where 操作 in ('%1', '%2') group by 考生) 决定 on 决定.决定考生 = 考生.身份证号码")
        .arg(AuditLog::review(), AuditLog::seat());
}

// The whitespace that QString::trimmed removes from a text that a candidate may type, so that a column
// holding only spaces (also the full-width one) counts as blank on both sides.
const QString SqliteBlanks = QStringLiteral("char(32, 9, 10, 11, 12, 13, 133, 160, 12288)");

QString filled(schema::Engine engine, const QString& column) {
    if (engine == schema::Engine::Sqlite)
        return QStringLiteral("trim(coalesce(考生.%1, ''), %2) <> ''").arg(column, SqliteBlanks);
    return QStringLiteral("ltrim(rtrim(coalesce(考生.%1, ''))) <> ''").arg(column);
}

// A flag as the client reads it: a bit column's value, or the text "true" in any case that an older
// database may hold; PostgreSQL's boolean is no number.
QString flagIsTrue(schema::Engine engine, const QString& column) {
    switch (engine) {
    case schema::Engine::Sqlite:
        return QStringLiteral("((typeof(考生.%1) in ('integer', 'real') and 考生.%1 <> 0) or "
                              "(typeof(考生.%1) = 'text' and lower(trim(考生.%1, %2)) = 'true'))")
            .arg(column, SqliteBlanks);
    case schema::Engine::PostgreSql:
        return QStringLiteral("coalesce(考生.%1, false)").arg(column);
    case schema::Engine::SqlServer:
        break;
    }
    return QStringLiteral("coalesce(考生.%1, 0) = 1").arg(column);
}

QString isBlank(schema::Engine engine, const QString& column) {
    if (engine == schema::Engine::Sqlite)
        return QStringLiteral("(考生.%1 is null or 考生.%1 = '')").arg(column);
    return QStringLiteral("考生.%1 is null").arg(column);
}

// The text of a LIKE pattern that finds `search` anywhere, with `!` as the escape character.
QString containsPattern(schema::Engine engine, const QString& search) {
    QString escaped;
    for (const QChar c : search) {
        if (c == u'!' || c == u'%' || c == u'_' || (engine == schema::Engine::SqlServer && c == u'['))
            escaped += u'!';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

// The condition that the department's signature does not stand behind a pass: a blank 签名, or a row
// whose signature VerifiedPasses found failing (by the engine's own key of the row, so that no reading
// of the identity number can miss it). Empty when nothing is checked.
QString notVouchedSql(schema::Engine engine, const VerifiedPasses& passes) {
    if (!passes.checks())
        return QString();
    QString sql = QStringLiteral("(coalesce(考生.签名, '') = ''");
    if (!passes.failing().isEmpty()) {
        QStringList keys;
        for (const QString& key : passes.failing())
            keys << u'\'' + key + u'\''; // hexadecimal digits only
        keys.sort(); // one text for one outcome, so that the engines' statement caches hold
        sql += QStringLiteral(" or %1 in (%2)")
                   .arg(CandidateQuery::rowKey(engine), keys.join(QStringLiteral(", ")));
    }
    return sql + u')';
}

// The condition of a state rule in SQL: what stateOf's reading of ReviewColumns tests; empty for a rule
// that cannot hold (NotVouched when nothing is checked).
QString conditionSql(schema::Engine engine, StateCondition condition, const VerifiedPasses& passes) {
    switch (condition) {
    case StateCondition::NothingFilled: {
        QStringList columns, anyFilled;
        for (const QString& column : registration::applicationColumns())
            if (column != QStringLiteral("身份证号码")) {
                columns << QStringLiteral("考生.") + column;
                anyFilled << filled(engine, column);
            }
        const QString noneFilled = QStringLiteral("not (%1)").arg(anyFilled.join(QStringLiteral(" or ")));
        // An account alone holds no value at all: one look at the columns instead of trimming each.
        // (SQLite only, whose coalesce takes values of any type.)
        if (engine == schema::Engine::Sqlite)
            return QStringLiteral("(coalesce(%1) is null or %2)")
                .arg(columns.join(QStringLiteral(", ")), noneFilled);
        return noneFilled;
    }
    case StateCondition::NotReviewed:
        return QStringLiteral("not %1").arg(flagIsTrue(engine, QStringLiteral("审核")));
    case StateCondition::NotPassed:
        return QStringLiteral("not %1").arg(flagIsTrue(engine, QStringLiteral("通过")));
    case StateCondition::NotVouched:
        return notVouchedSql(engine, passes);
    case StateCondition::NoRoom:
        return isBlank(engine, QStringLiteral("考场编号"));
    case StateCondition::NoSeat:
        return isBlank(engine, QStringLiteral("座位号"));
    case StateCondition::Printed:
        return flagIsTrue(engine, QStringLiteral("打印"));
    }
    return QString();
}

QString stateCode(CandidateState state) {
    return QString::number(allStates().indexOf(state));
}

} // namespace

QString CandidateQuery::stateExpression(schema::Engine engine, const VerifiedPasses& passes) {
    QString sql = QStringLiteral("(case");
    for (const StateRule& rule : StateRules)
        if (const QString condition = conditionSql(engine, rule.condition, passes); !condition.isEmpty())
            sql += QStringLiteral(" when %1 then %2").arg(condition, stateCode(rule.state));
    return sql + QStringLiteral(" else %1 end)").arg(stateCode(StateWhenNoRuleHolds));
}

QString CandidateQuery::passedCondition(schema::Engine engine) {
    QStringList codes;
    for (const CandidateState state : allStates())
        if (hasPassed(state))
            codes << stateCode(state);
    return stateExpression(engine) + QStringLiteral(" in (") + codes.join(QStringLiteral(", ")) + u')';
}

QString CandidateQuery::rowKey(schema::Engine engine) {
    switch (engine) {
    case schema::Engine::Sqlite:
        return QStringLiteral("hex(考生.身份证号码)");
    case schema::Engine::PostgreSql:
        return QStringLiteral("upper(encode(convert_to(考生.身份证号码, 'UTF8'), 'hex'))");
    case schema::Engine::SqlServer:
        break;
    }
    return QStringLiteral("convert(varchar(max), cast(考生.身份证号码 as varbinary(max)), 2)");
}

QString CandidateQuery::stateSql() const {
    return stateExpression(database_.engine(), passes_.value_or(VerifiedPasses()));
}

Result<void> CandidateQuery::checkPasses() {
    return guarded([&]() -> Result<void> {
        passes_ = VerifiedPasses::read(database_);
        return {};
    });
}

void CandidateQuery::passesChecked() {
    if (!passes_)
        passes_ = VerifiedPasses::read(database_);
}

CandidateQuery::Where CandidateQuery::where(const CandidateListFilter& filter, bool withState) const {
    const schema::Engine engine = database_.engine();
    QStringList conditions;
    Where result;
    if (withState && filter.state) {
        conditions << stateSql() + QStringLiteral(" = ?");
        result.values << qlonglong(allStates().indexOf(*filter.state));
    }
    if (!filter.post.isEmpty()) {
        conditions << QStringLiteral("考生.应聘岗位 = ?");
        result.values << filter.post;
    }
    if (!filter.search.isEmpty()) {
        // PostgreSQL's like heeds case; the other engines' (SQLite's, a case-insensitive collation's) do not.
        const QString like =
            engine == schema::Engine::PostgreSql ? QStringLiteral("ilike") : QStringLiteral("like");
        conditions
            << QStringLiteral("(考生.身份证号码 %1 ? escape '!' or 考生.姓名 %1 ? escape '!')").arg(like);
        const QString pattern = containsPattern(engine, filter.search);
        result.values << pattern << pattern;
    }
    if (!conditions.isEmpty())
        result.sql = QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    return result;
}

QString CandidateQuery::Where::andAlso(const QString& condition) const {
    return (sql.isEmpty() ? QStringLiteral(" where ") : sql + QStringLiteral(" and ")) + condition;
}

QString CandidateQuery::from(const CandidateOrder& order) {
    return order.newestDecisionsLast ? From + latestDecisions() : From;
}

QString CandidateQuery::keysFrom(const CandidateOrder& order) {
    if (order.column == CandidateColumn::Room)
        return from(order);
    const QString candidates = QStringLiteral(" from 考生");
    return order.newestDecisionsLast ? candidates + latestDecisions() : candidates;
}

QList<CandidateQuery::SortKey> CandidateQuery::sortKeys(const CandidateOrder& order) const {
    QList<SortKey> keys;
    // Undecided first on every engine: PostgreSQL would sort a missing decision last.
    if (order.newestDecisionsLast)
        keys << SortKey{QStringLiteral("coalesce(决定.最新决定, 0)")};
    const bool descending = order.descending;
    switch (order.column) {
    case CandidateColumn::Id:
        break;
    case CandidateColumn::Name:
        keys << SortKey{QStringLiteral("考生.姓名"), descending, true};
        break;
    case CandidateColumn::Post:
        keys << SortKey{QStringLiteral("考生.应聘岗位"), descending, true};
        break;
    case CandidateColumn::Language:
        keys << SortKey{QStringLiteral("考生.试卷语言"), descending, true};
        break;
    case CandidateColumn::State:
        keys << SortKey{stateSql(), descending, false};
        break;
    case CandidateColumn::Room:
        keys << SortKey{QStringLiteral("考场.考场号"), descending, true};
        break;
    case CandidateColumn::Seat:
        keys << SortKey{QStringLiteral("考生.座位号"), descending, true};
        break;
    case CandidateColumn::Submitted:
        // A row submitted before the time was kept counts as the oldest, on every engine (the queue).
        keys << SortKey{QStringLiteral("考生.提交时间"), descending, true, true};
        break;
    }
    keys << SortKey{QStringLiteral("考生.身份证号码"), descending, false};
    return keys;
}

bool CandidateQuery::nullsSortFirst(const SortKey& key) const {
    return key.nullsLowest || database_.engine() != schema::Engine::PostgreSql;
}

QString CandidateQuery::nullsClause(const SortKey& key) const {
    // PostgreSQL sorts a null as the highest value unless told otherwise; the other engines as the lowest.
    if (!key.nullsLowest || database_.engine() != schema::Engine::PostgreSql)
        return QString();
    return key.descending ? QStringLiteral(" nulls last") : QStringLiteral(" nulls first");
}

QString CandidateQuery::orderBy(const CandidateOrder& order) const {
    QStringList terms;
    for (const SortKey& key : sortKeys(order))
        terms << key.sql + (key.descending ? QStringLiteral(" desc") : QString()) + nullsClause(key);
    return QStringLiteral(" order by ") + terms.join(QStringLiteral(", "));
}

CandidateQuery::Where CandidateQuery::before(const QList<SortKey>& keys, const QVariantList& values) const {
    Where result;
    QStringList alternatives;
    QString same; // the keys before this one are equal
    QVariantList sameValues;
    for (int i = 0; i < keys.size(); ++i) {
        const SortKey& key = keys[i];
        const QVariant& value = values.value(i);
        const bool null = key.nullable && value.isNull();
        // Nulls come before the values when they sort first in this direction.
        const bool nullsBefore = nullsSortFirst(key) != key.descending;
        const QString comparison = key.descending ? QStringLiteral(" > ?") : QStringLiteral(" < ?");
        QString earlier;
        QVariantList earlierValues;
        if (null) {
            if (!nullsBefore)
                earlier = key.sql + QStringLiteral(" is not null");
        } else {
            earlier = key.sql + comparison;
            earlierValues << value;
            // Never null, so that the condition can be negated: a null key is before or not.
            if (key.nullable)
                earlier = nullsBefore ? QStringLiteral("(%1 or %2 is null)").arg(earlier, key.sql)
                                      : QStringLiteral("(%2 is not null and %1)").arg(earlier, key.sql);
        }
        if (!earlier.isEmpty()) {
            alternatives << (same.isEmpty() ? earlier : same + QStringLiteral(" and ") + earlier);
            result.values << sameValues << earlierValues;
        }
        const QString equal = null           ? key.sql + QStringLiteral(" is null")
                              : key.nullable ? QStringLiteral("(%1 is not null and %1 = ?)").arg(key.sql)
                                             : key.sql + QStringLiteral(" = ?");
        same = same.isEmpty() ? equal : same + QStringLiteral(" and ") + equal;
        if (!null)
            sameValues << value;
    }
    result.sql = alternatives.isEmpty() ? QStringLiteral("1 = 0")
                                        : u'(' + alternatives.join(QStringLiteral(" or ")) + u')';
    return result;
}

QString CandidateQuery::limited(const QString& sql, QVariantList& values, qint64 first, qint64 limit) const {
    if (database_.engine() == schema::Engine::Sqlite) {
        values << qlonglong(limit) << qlonglong(first);
        return sql + QStringLiteral(" limit ? offset ?");
    }
    values << qlonglong(first) << qlonglong(limit);
    return sql + QStringLiteral(" offset ? rows fetch next ? rows only");
}

std::optional<QVariantList> CandidateQuery::keysOf(const QString& id, const CandidateListFilter& filter,
                                                   const CandidateOrder& order) {
    const QList<SortKey> keys = sortKeys(order);
    QStringList selected;
    for (const SortKey& key : keys)
        selected << key.sql;
    Where w = where(filter, true);
    w.values << id;
    std::optional<QVariantList> values;
    statements::forEachRow(database_.connection(),
                           QStringLiteral("select ") + selected.join(QStringLiteral(", ")) + keysFrom(order) +
                               w.andAlso(QStringLiteral("考生.身份证号码 = ?")),
                           w.values, [&](const ado::Recordset& rs) {
                               values.emplace();
                               for (int i = 0; i < keys.size(); ++i)
                                   values->append(rs.Fields(i).Value());
                           });
    return values;
}

Result<std::optional<CandidateState>> CandidateQuery::stateNow(const QString& id) {
    return guarded([&]() -> Result<std::optional<CandidateState>> {
        if (passes_)
            passes_->recheck(database_, id);
        else
            passes_ = VerifiedPasses::read(database_);
        const QVariant code = statements::scalar(database_.connection(),
                                                 QStringLiteral("select ") + stateSql() +
                                                     QStringLiteral(" from 考生 where 考生.身份证号码 = ?"),
                                                 {id});
        if (!code.isValid() || code.isNull())
            return std::optional<CandidateState>();
        return std::optional<CandidateState>(allStates().value(code.toInt()));
    });
}

Result<qint64> CandidateQuery::count(const CandidateListFilter& filter) {
    return guarded([&]() -> Result<qint64> {
        passesChecked();
        const Where w = where(filter, true);
        return statements::scalar(database_.connection(), QStringLiteral("select count(*) from 考生") + w.sql,
                                  w.values)
            .toLongLong();
    });
}

Result<QMap<CandidateState, qint64>> CandidateQuery::countsByState(const CandidateListFilter& filter) {
    return guarded([&]() -> Result<QMap<CandidateState, qint64>> {
        passesChecked();
        const Where w = where(filter, false);
        const QList<CandidateState> states = allStates();
        const QString each =
            QStringLiteral("select ") + stateSql() + QStringLiteral(" as 状态码 from 考生") + w.sql;
        QMap<CandidateState, qint64> counts;
        if (database_.engine() == schema::Engine::Sqlite) {
            // One sum per state over the states worked out once per row: SQLite would sort the rows for a
            // GROUP BY ("limit -1" keeps the state from being worked out again for every sum).
            QStringList sums;
            for (int code = 0; code < states.size(); ++code)
                sums << QStringLiteral("sum(t.状态码 = %1)").arg(code);
            statements::forEachRow(database_.connection(),
                                   QStringLiteral("select ") + sums.join(QStringLiteral(", ")) +
                                       QStringLiteral(" from (") + each + QStringLiteral(" limit -1) t"),
                                   w.values, [&](const ado::Recordset& rs) {
                                       for (int code = 0; code < states.size(); ++code)
                                           if (const qint64 n = rs.Fields(code).Value().toLongLong(); n > 0)
                                               counts.insert(states[code], n);
                                   });
            return counts;
        }
        statements::forEachRow(database_.connection(),
                               QStringLiteral("select t.状态码, count(*) from (") + each +
                                   QStringLiteral(") t group by t.状态码"),
                               w.values, [&](const ado::Recordset& rs) {
                                   const int code = rs.Fields(0).Value().toInt();
                                   if (code >= 0 && code < states.size())
                                       counts.insert(states[code], rs.Fields(1).Value().toLongLong());
                               });
        return counts;
    });
}

Result<QList<CandidateLine>> CandidateQuery::rows(const CandidateListFilter& filter,
                                                  const CandidateOrder& order, qint64 first, int limit) {
    return guarded([&]() -> Result<QList<CandidateLine>> {
        passesChecked();
        Where w = where(filter, true);
        // The page is chosen by the keys alone, so that the engine works out the state and reads the
        // other columns for the rows of the page, not for every row it sorts or passes over.
        const QString page =
            limited(QStringLiteral("select 考生.身份证号码") + keysFrom(order) + w.sql + orderBy(order),
                    w.values, first, limit);
        const QString sql =
            QStringLiteral("select 考生.身份证号码, 考生.姓名, 考生.应聘岗位, 考生.试卷语言, ") + stateSql() +
            QStringLiteral(", 考生.考场编号, 考场.考场号, 考生.座位号, 考生.提交时间") + from(order) +
            QStringLiteral(" where 考生.身份证号码 in (") + page + u')' + orderBy(order);
        const QList<CandidateState> states = allStates();
        QList<CandidateLine> lines;
        statements::forEachRow(database_.connection(), sql, w.values, [&](const ado::Recordset& rs) {
            CandidateLine line;
            line.id = text(rs.Fields(0).Value());
            line.name = text(rs.Fields(1).Value());
            line.post = text(rs.Fields(2).Value());
            line.language = text(rs.Fields(3).Value());
            line.state = states.value(rs.Fields(4).Value().toInt());
            line.roomId = text(rs.Fields(5).Value());
            line.roomNumber = text(rs.Fields(6).Value());
            line.seat = text(rs.Fields(7).Value());
            line.submitted = text(rs.Fields(8).Value());
            lines.append(line);
        });
        addPageDetails(database_, lines);
        return lines;
    });
}

std::optional<qint64> CandidateQuery::place(const QString& id, const CandidateListFilter& filter,
                                            const CandidateOrder& order) {
    const std::optional<QVariantList> keys = keysOf(id, filter, order);
    if (!keys)
        return std::nullopt;
    const Where earlier = before(sortKeys(order), *keys);
    Where w = where(filter, true);
    w.values << earlier.values;
    return statements::scalar(database_.connection(),
                              QStringLiteral("select count(*)") + keysFrom(order) + w.andAlso(earlier.sql),
                              w.values)
        .toLongLong();
}

Result<std::optional<qint64>> CandidateQuery::rowOf(const QString& id, const CandidateListFilter& filter,
                                                    const CandidateOrder& order) {
    return guarded([&]() -> Result<std::optional<qint64>> {
        passesChecked();
        return place(id, filter, order);
    });
}

Result<std::optional<qint64>> CandidateQuery::nextInState(CandidateState state, qint64 first,
                                                          const CandidateListFilter& filter,
                                                          const CandidateOrder& order) {
    return guarded([&]() -> Result<std::optional<qint64>> {
        passesChecked();
        const Where all = where(filter, true);
        Where w = all;
        QString condition = stateSql() + QStringLiteral(" = ?");
        w.values << qlonglong(allStates().indexOf(state));
        if (first > 0) {
            // From the candidate of row `first` on: the rows that do not come before him.
            QVariantList values = all.values;
            const QString sql =
                limited(QStringLiteral("select 考生.身份证号码") + keysFrom(order) + all.sql + orderBy(order),
                        values, first, 1);
            const QString at = text(statements::scalar(database_.connection(), sql, values));
            const std::optional<QVariantList> keys = at.isEmpty() ? std::nullopt : keysOf(at, filter, order);
            if (!keys)
                return std::optional<qint64>();
            const Where earlier = before(sortKeys(order), *keys);
            condition += QStringLiteral(" and not ") + earlier.sql;
            w.values << earlier.values;
        }
        const QString sql = limited(QStringLiteral("select 考生.身份证号码") + keysFrom(order) +
                                        w.andAlso(condition) + orderBy(order),
                                    w.values, 0, 1);
        const QString found = text(statements::scalar(database_.connection(), sql, w.values));
        if (found.isEmpty())
            return std::optional<qint64>();
        return place(found, filter, order);
    });
}

Result<qint64>
CandidateQuery::forEachRow(const CandidateListFilter& filter, const CandidateOrder& order,
                           const QStringList& columns,
                           const std::function<void(const QStringList& values, CandidateState state)>& row) {
    return guarded([&]() -> Result<qint64> {
        passesChecked();
        const Where w = where(filter, true);
        QStringList selected;
        for (const QString& column : columns)
            selected << QStringLiteral("考生.") + column;
        selected << stateSql();
        const QList<CandidateState> states = allStates();
        qint64 count = 0;
        // A list of any length: a few hundred rows held at a time.
        statements::streamRows(database_.connection(),
                               QStringLiteral("select ") + selected.join(QStringLiteral(", ")) + from(order) +
                                   w.sql + orderBy(order),
                               w.values, 512, [&](const ado::Recordset& rs) {
                                   QStringList values;
                                   for (int i = 0; i < columns.size(); ++i)
                                       values << text(rs.Fields(i).Value());
                                   row(values, states.value(rs.Fields(int(columns.size())).Value().toInt()));
                                   ++count;
                               });
        return count;
    });
}

Result<QStringList> CandidateQuery::posts() {
    return guarded([&]() -> Result<QStringList> {
        QStringList posts;
        statements::forEachRow(database_.connection(),
                               QStringLiteral("select 值 from 词典 where 字段 = ? order by 编号"),
                               {QStringLiteral("应聘岗位")},
                               [&](const ado::Recordset& rs) { posts << text(rs.Fields(0).Value()); });
        return posts;
    });
}

} // namespace office
