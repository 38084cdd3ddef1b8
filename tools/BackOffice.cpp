/*
 * Does back-office work in plain SQL on one ADO connection: it creates the tables, sets
 * parameters, records reviews and seats, and lists the candidates. Writes go through execute() and
 * single values are read through scalar(); both bind their values to the ? marks and turn an
 * ado::Error into a ToolFailure. review() and assign() first call requireCandidate(), because an
 * update that matches no row succeeds without a word.
 */
#include "tools/BackOffice.h"

#include "db/ado/Connection.h"
#include "db/ado/Error.h"
#include "office/RegistrationSchema.h"
#include "tools/ToolFailure.h"

namespace {

// A flag read as the client reads it: its text, lower-cased, compared with "true".
bool isTrue(const QVariant& flag) {
    // A null flag becomes empty text and so counts as false.
    return flag.toString().toLower() == QStringLiteral("true");
}

// Line breaks in the driver's text become blanks, so that the failure stays on one line.
ToolFailure databaseFailure(const QString& description) {
    return ToolFailure{QStringLiteral("数据库操作失败：") + QString(description).replace(u'\n', u' ')};
}

} // namespace

void BackOffice::createTables(bool demo) {
    if (const auto created = office::RegistrationSchema::createTables(connection_); !created)
        throw ToolFailure{QStringLiteral("创建数据表失败：") + created.message()};
    // The demo rows need the tables, so they come second, with a message of their own.
    if (demo)
        if (const auto added = office::RegistrationSchema::addDemoData(connection_); !added)
            throw ToolFailure{QStringLiteral("添加演示数据失败：") + added.message()};
}

void BackOffice::setParam(const QString& name, const QString& value) {
    // The count decides between update and insert, so setting an existing name changes its row and
    // adds no second one.
    if (scalar(QStringLiteral("select count(*) from 参数 where 名称 = ?"), {name}).toLongLong() > 0)
        execute(QStringLiteral("update 参数 set 值 = ? where 名称 = ?"), {value, name});
    else
        execute(QStringLiteral("insert into 参数 (名称, 值) values (?, ?)"), {name, value});
}

void BackOffice::review(const QString& id, bool passed, const QString& reason) {
    requireCandidate(id);
    // A pass stores an empty reason whatever was handed in, which clears the one left by an
    // earlier failure.
    execute(QStringLiteral("update 考生 set 审核 = ?, 通过 = ?, 理由 = ? where 身份证号码 = ?"),
            {true, passed, passed ? QString() : reason, id});
}

void BackOffice::assign(const QString& id, int room, int seat) {
    requireCandidate(id);
    // A room that does not exist is refused here, before the candidate's row is touched.
    if (scalar(QStringLiteral("select count(*) from 考场 where 编号 = ?"), {room}).toLongLong() == 0)
        throw ToolFailure{QStringLiteral("没有编号为 %1 的考场。").arg(room)};
    execute(QStringLiteral("update 考生 set 考场编号 = ?, 座位号 = ? where 身份证号码 = ?"),
            {room, seat, id});
}

QList<CandidateSummary> BackOffice::list() {
    QList<CandidateSummary> result;
    try {
        ado::Recordset rs;
        rs.Open(
            QStringLiteral(
                "select 身份证号码, 姓名, 审核, 通过, 考场编号, 座位号, 打印 from 考生 order by 身份证号码"),
            connection_, ado::adOpenStatic, ado::adLockReadOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            CandidateSummary line;
            line.id = rs.Fields(0).Value().toString();
            line.name = rs.Fields(1).Value().toString();
            // 审核 is tested first: a row with 审核 false and 通过 true still lists as 未审核.
            line.review = !isTrue(rs.Fields(2).Value())  ? QStringLiteral("未审核")
                          : isTrue(rs.Fields(3).Value()) ? QStringLiteral("通过")
                                                         : QStringLiteral("未通过");
            line.room = rs.Fields(4).Value().toString();
            line.seat = rs.Fields(5).Value().toString();
            line.printed = isTrue(rs.Fields(6).Value());
            result.append(line);
        }
    } catch (const ado::Error& e) {
        throw databaseFailure(e.Description());
    }
    return result;
}

void BackOffice::execute(const QString& sql, const QVariantList& values) {
    try {
        connection_.Execute(sql, values);
    } catch (const ado::Error& e) {
        throw databaseFailure(e.Description());
    }
}

QVariant BackOffice::scalar(const QString& sql, const QVariantList& values) {
    try {
        ado::Recordset rs;
        rs.Open(sql, connection_, ado::adOpenStatic, ado::adLockReadOnly, values);
        // No row gives an invalid QVariant, which toLongLong() turns into 0.
        return rs.Eof() ? QVariant() : rs.Fields(0).Value();
    } catch (const ado::Error& e) {
        throw databaseFailure(e.Description());
    }
}

void BackOffice::requireCandidate(const QString& id) {
    if (scalar(QStringLiteral("select count(*) from 考生 where 身份证号码 = ?"), {id}).toLongLong() == 0)
        throw ToolFailure{QStringLiteral("没有身份证号码为 %1 的考生。").arg(id)};
}
