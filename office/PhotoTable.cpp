/*
 * Splits the old single table 考生 into 考生记录 and 考生照片 in two steps, between which the caller runs
 * the tables' script. The first step renames the old table and reports whether there is anything
 * to move; the second compares the columns of both tables, refuses what would not fit, and only
 * then copies and drops. The name in SetAside is what ties the two steps together.
 */
#include "office/PhotoTable.h"

#include "db/ado/Connection.h"
#include "db/ado/Recordset.h"
#include "office/Statements.h"

#include <QStringList>

namespace office {

namespace {

const QString SetAside = QStringLiteral("考生旧表");

// Quotes an SQL identifier, doubling the quotes inside it: a"b becomes "a""b". Names cannot be
// bound as parameters, so they go into the statement's text this way.
QString quoted(QString name) {
    name.replace(u'"', QLatin1String("\"\""));
    return u'"' + name + u'"';
}

struct TableColumn {
    QString name;
    bool notNull = false;
};

// notnull is quoted because it is a keyword in SQLite. A table that does not exist gives an empty
// list.
QList<TableColumn> columnsOf(ado::Connection& connection, const QString& table) {
    QList<TableColumn> columns;
    statements::forEachRow(
        connection, QStringLiteral("select name, \"notnull\" from pragma_table_info(?)"), {table},
        [&](const ado::Recordset& rs) {
            columns.append({statements::text(rs.Fields(0).Value()), rs.Fields(1).Value().toInt() != 0});
        });
    return columns;
}

// SQLite compares column names without regard to case, so 'ID' and 'id' are one column here too.
bool hasColumn(const QList<TableColumn>& columns, const QString& name) {
    for (const TableColumn& column : columns)
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool PhotoTable::setAside(ado::Connection& connection) {
    const QString type = statements::text(
        statements::scalar(connection, QStringLiteral("select type from sqlite_master where name = '考生'")));
    if (type == QStringLiteral("view")) {
        // The view goes with its triggers; the script makes them again as they are today, with every
        // column of 考生记录 (addMissingColumns adds one that an earlier script did not have).
        statements::execute(connection, QStringLiteral("drop view 考生"));
        return false;
    }
    if (type != QStringLiteral("table"))
        return false;
    // "sql is not null" leaves out the indexes SQLite makes itself for primary keys and unique
    // constraints, which cannot be dropped. The names are gathered first, so that sqlite_master is
    // not changed while it is being read.
    QList<QPair<QString, QString>> own; // type, name: what the script makes again on 考生记录
    statements::forEachRow(
        connection,
        QStringLiteral("select type, name from sqlite_master where tbl_name = '考生' and "
                       "type in ('index', 'trigger') and sql is not null"),
        {}, [&](const ado::Recordset& rs) {
            own.append({statements::text(rs.Fields(0).Value()), statements::text(rs.Fields(1).Value())});
        });
    // Renaming alone would leave these attached to the old table, still holding their names when
    // the script comes to make its own.
    for (const auto& [kind, name] : own)
        statements::execute(connection, QStringLiteral("drop %1 %2").arg(kind, quoted(name)));
    statements::execute(connection, QStringLiteral("alter table 考生 rename to %1").arg(quoted(SetAside)));
    return true;
}

Result<void> PhotoTable::moveRows(ado::Connection& connection) {
    const QList<TableColumn> old = columnsOf(connection, SetAside);
    const QList<TableColumn> rows = columnsOf(connection, QStringLiteral("考生记录"));
    const QString photo = QStringLiteral("照片");
    QStringList unknown;
    QStringList moved;
    for (const TableColumn& column : old) {
        if (column.name.compare(photo, Qt::CaseInsensitive) == 0)
            continue;
        if (hasColumn(rows, column.name))
            moved << quoted(column.name);
        else
            unknown << column.name;
    }
    if (!unknown.isEmpty())
        return Failure{
            QStringLiteral("考生表中有本程序不认识的列（%1），照片移入考生照片表时会丢失，未做任何更改："
                           "请用与建这些列的程序同一版本的 qinglan-admin 运行 init-db。")
                .arg(unknown.join(QStringLiteral("、")))};
    // Only columns found in both tables are checked for nulls; a column that the old table lacks
    // is not named in the insert below and takes its default. Counting here gives the office a
    // message naming the column, where the insert would fail with a bare constraint error.
    for (const TableColumn& column : rows) {
        if (!column.notNull || !hasColumn(old, column.name))
            continue;
        const qlonglong empty =
            statements::scalar(connection, QStringLiteral("select count(*) from %1 where %2 is null")
                                               .arg(quoted(SetAside), quoted(column.name)))
                .toLongLong();
        if (empty > 0)
            return Failure{
                QStringLiteral("有 %1 名考生的“%2”为空，新的考生表不收空值，未做任何更改：请先给这些考生填上"
                               "“%2”，再运行 init-db。")
                    .arg(empty)
                    .arg(column.name)};
    }
    // The same list names the target and the source columns, so values pair by name even when the
    // two tables order their columns differently.
    const QString columns = moved.join(QStringLiteral(", "));
    statements::execute(
        connection,
        QStringLiteral("insert into 考生记录 (%1) select %1 from %2").arg(columns, quoted(SetAside)));
    // A null photo gets no row in 考生照片.
    if (hasColumn(old, photo))
        statements::execute(connection,
                            QStringLiteral("insert into 考生照片 (身份证号码, 照片) select 身份证号码, 照片 "
                                           "from %1 where 照片 is not null")
                                .arg(quoted(SetAside)));
    // Comes last, since both inserts read from this table.
    statements::execute(connection, QStringLiteral("drop table %1").arg(quoted(SetAside)));
    return {};
}

} // namespace office
