#include "office/RegistrationSchema.h"

#include "db/ado/Connection.h"
#include "db/ado/Recordset.h"
#include "office/Guarded.h"
#include "office/PhotoDigest.h"
#include "office/PhotoTable.h"
#include "office/Statements.h"
#include "office/Transaction.h"
#include "support/PasswordHash.h"

#include <QMap>

namespace office {

schema::Engine RegistrationSchema::engineOf(const ado::Connection& connection) {
    switch (connection.Server()) {
    case ado::ServerKind::Embedded:
        return schema::Engine::Sqlite;
    case ado::ServerKind::PostgreSql:
        return schema::Engine::PostgreSql;
    case ado::ServerKind::SqlServer:
    case ado::ServerKind::Other:
        break;
    }
    return schema::Engine::SqlServer;
}

QString RegistrationSchema::candidateRows(const ado::Connection& connection) {
    return engineOf(connection) == schema::Engine::Sqlite ? QStringLiteral("考生记录")
                                                          : QStringLiteral("考生");
}

Result<void> RegistrationSchema::createTables(ado::Connection& connection, Demo demo) {
    const Result<schema::Engine> engine =
        guarded([&]() -> Result<schema::Engine> { return engineOf(connection); });
    if (!engine)
        return engine.failure();
    const QStringList tables = schema::statements(schema::tablesScript(engine.value()));
    const QStringList demoData =
        demo == Demo::With ? schema::statements(schema::demoScript()) : QStringList();
    if (tables.isEmpty() || (demo == Demo::With && demoData.isEmpty()))
        return Failure{QStringLiteral("程序内置的数据库脚本缺失。")};
    return guarded([&]() -> Result<void> {
        if (engine.value() == schema::Engine::PostgreSql)
            if (Result<void> encoding = holdsEveryCharacter(connection); !encoding)
                return encoding;
        Transaction transaction(connection);
        if (Result<void> unique = roomNumbersUnique(connection); !unique)
            return unique;
        const bool embedded = engine.value() == schema::Engine::Sqlite;
        const bool photosToMove = embedded && PhotoTable::setAside(connection);
        if (embedded)
            addMissingColumns(connection); // before the script, whose indexes and triggers use them
        run(connection, tables);
        if (photosToMove)
            if (Result<void> moved = PhotoTable::moveRows(connection); !moved)
                return moved;
        if (embedded)
            PhotoDigest::keepMissing(connection);
        if (engine.value() == schema::Engine::PostgreSql)
            if (Result<void> hashed = hashPlainPasswords(connection); !hashed)
                return hashed;
        run(connection, demoData);
        transaction.commit();
        return {};
    });
}

void RegistrationSchema::run(ado::Connection& connection, const QStringList& statements) {
    for (const QString& statement : statements)
        connection.Execute(statement);
}

Result<void> RegistrationSchema::holdsEveryCharacter(ado::Connection& connection) {
    // A PostgreSQL database stores text in the encoding it was made with: in any but UTF-8 a name such
    // as 𠮷 (or, in LATIN1, every Chinese character) is refused when it is written.
    const QString encoding = statements::text(statements::scalar(
        connection, QStringLiteral("select pg_encoding_to_char(encoding) from pg_database where datname = "
                                   "current_database()")));
    if (encoding == QStringLiteral("UTF8"))
        return {};
    return Failure{QStringLiteral("数据库的编码是 %1，存不下所有汉字：请用 CREATE DATABASE … ENCODING 'UTF8' "
                                  "TEMPLATE template0 重新建库，再运行 init-db。")
                       .arg(encoding)};
}

Result<void> RegistrationSchema::hashPlainPasswords(ado::Connection& connection) {
    // The server cannot derive an Argon2id key: a password that an older account stored as typed is
    // hashed here, and the table's trigger turns the hash into the account's verifier.
    QList<QPair<QString, QString>> plain; // 身份证号码, the password
    statements::forEachRow(
        connection, QStringLiteral("select 身份证号码, 明文 from 登录凭据 where 明文 is not null"), {},
        [&](const ado::Recordset& rs) {
            plain.append({statements::text(rs.Fields(0).Value()), statements::text(rs.Fields(1).Value())});
        });
    for (const auto& [number, password] : plain) {
        const QString hash = support::PasswordHash::make(password);
        if (hash.isEmpty())
            return Failure{QStringLiteral("无法为考生 %1 的旧密码生成散列。").arg(number)};
        statements::execute(connection, QStringLiteral("update 考生 set 登录密码 = ? where 身份证号码 = ?"),
                            {hash, number});
    }
    return {};
}

Result<void> RegistrationSchema::roomNumbersUnique(ado::Connection& connection) {
    // The scripts' unique index on 考场号 cannot be made over rooms that share one; which of them is
    // to get another number is the office's choice, so they are named and nothing is changed.
    bool roomsExist = false;
    const ado::RecordsetPtr tables = connection.OpenSchema(ado::adSchemaTables);
    for (; !tables->Eof() && !roomsExist; tables->MoveNext())
        roomsExist =
            tables->Fields(QStringLiteral("TABLE_NAME")).Value().toString() == QStringLiteral("考场");
    tables->Close();
    if (!roomsExist)
        return {};
    QMap<qlonglong, QStringList> shared; // 考场号 -> the 编号 of its rooms
    statements::forEachRow(connection,
                           QStringLiteral("select 考场号, 编号 from 考场 where 考场号 in (select 考场号 from "
                                          "考场 group by 考场号 having count(*) > 1) order by 考场号, 编号"),
                           {}, [&](const ado::Recordset& rs) {
                               shared[rs.Fields(0).Value().toLongLong()].append(
                                   statements::text(rs.Fields(1).Value()));
                           });
    if (shared.isEmpty())
        return {};
    QStringList listed;
    for (auto it = shared.cbegin(); it != shared.cend(); ++it)
        listed << QStringLiteral("考场号 %1：编号 %2").arg(it.key()).arg(it.value().join(u'、'));
    return Failure{
        QStringLiteral("有考场共用一个考场号（%1），未做任何更改：请先用 room set 编号 考场号 新考场号 "
                       "给每个考场不同的考场号，再运行 init-db。")
            .arg(listed.join(QStringLiteral("；")))};
}

void RegistrationSchema::addMissingColumns(ado::Connection& connection) {
    // CREATE TABLE IF NOT EXISTS leaves an older table as it is; the embedded engine has no
    // "add column if missing", so the columns of the tables already there are looked up. A table that
    // is not there yet is made by the script, with them.
    struct Added {
        const char* table;
        const char* column;
        const char* type;
    };
    static constexpr Added added[] = {{"考场", "座位数", "int"},
                                      {"考生记录", "签名", "nvarchar(255)"},
                                      {"考生记录", "提交时间", "nvarchar(32)"},
                                      {"操作记录", "报名表", "ntext"}};
    for (const Added& a : added) {
        const QString table = QString::fromUtf8(a.table);
        const QString column = QString::fromUtf8(a.column);
        if (statements::scalar(connection,
                               QStringLiteral("select count(*) from sqlite_master where type = 'table' and "
                                              "name = ?"),
                               {table})
                .toInt() == 0)
            continue;
        bool present = false;
        {
            ado::Recordset rs;
            rs.Open(QStringLiteral("select * from %1 where 1 = 0").arg(table), connection, ado::adOpenStatic,
                    ado::adLockReadOnly);
            for (int i = 0; i < rs.FieldCount() && !present; ++i)
                present = rs.Fields(i).Name() == column;
        }
        if (!present)
            connection.Execute(
                QStringLiteral("alter table %1 add %2 %3").arg(table, column, QString::fromUtf8(a.type)));
    }
}

} // namespace office
