// What the row policy on PostgreSQL costs the client's statements: the tests' own server, two databases
// made by the schema script of init-db (as their owner, who may make roles), with --candidates (1,000)
// accounts each; in the reference the policy is off and the client signs in as on the other engines
// (his row's 登录密码 read, the throttle's count read and cleared). Through the client's login, as a
// raw session of the client's connection string:
//   BM_SignIn:  the sign-in function with the key already derived (Argon2id on the client is the same
//               on both sides and left out) / the reference's three statements;
//   BM_Lookup:  the client's select * of his row, with the policy in a signed-in session / without;
//   BM_Submit:  the form's update with the reset review, likewise.
// Prints each ratio of the policy to the reference.

#include "NumberOptions.h"
#include "RatioReporter.h"
#include "db/ado/Connection.h"
#include "db/ado/Recordset.h"
#include "office/RegistrationSchema.h"
#include "tests/common/PostgresServer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

int candidates = 1000;

std::unique_ptr<testsupport::PostgresServer> theServer; // made and stopped by main()

// Every account signs in with this key (its verifier is the key's SHA-256).
const QByteArray Key(32, '\x5a');

QString hexKey() {
    return QString::fromLatin1(Key.toHex());
}

std::unique_ptr<ado::Connection> open(const QString& connectionString) {
    auto connection = std::make_unique<ado::Connection>();
    connection->setConnectionString(connectionString);
    connection->Open();
    return connection;
}

// A database as init-db makes it, with the accounts and a client's login.
struct Exam {
    explicit Exam(bool policy) {
        testsupport::PostgresServer& server = *theServer;
        database = server.createDatabase();
        const QString owner = QStringLiteral("owner_") + database;
        client = QStringLiteral("kiosk_") + database;
        {
            auto superuser = open(server.connectionString(database));
            superuser->Execute(
                QStringLiteral("create role %1 login createrole password 'owner-pw'").arg(owner));
            superuser->Execute(QStringLiteral("alter database %1 owner to %2").arg(database, owner));
        }
        auto asOwner = open(server.clientConnectionString(database, owner, QStringLiteral("owner-pw")));
        if (!office::RegistrationSchema::createTables(*asOwner))
            throw std::runtime_error("init-db failed");
        asOwner->Execute(
            QStringLiteral("create role %1 login password 'kiosk-pw' in role qinglan_client_role")
                .arg(client));
        asOwner->Execute(QStringLiteral("insert into 考生 (身份证号码, 姓名) select '1101011990010' || "
                                        "lpad(i::text, 5, '0'), '考生' || i from generate_series(0, %1) i")
                             .arg(candidates - 1));
        asOwner->Execute(
            QStringLiteral("insert into 登录凭据 (身份证号码, 盐, 运算次数, 内存, 校验值) select "
                           "身份证号码, '\\x00000000000000000000000000000000', 2, 65536, "
                           "decode('%1', 'hex') from 考生")
                .arg(QString::fromLatin1(QCryptographicHash::hash(Key, QCryptographicHash::Sha256).toHex())));
        asOwner->Execute(QStringLiteral("insert into 登录尝试 (身份证号码, 失败次数, 最后失败时间) select "
                                        "身份证号码, 0, 0 from 考生"));
        if (!policy) {
            asOwner->Execute(QStringLiteral("alter table 考生 disable row level security"));
            asOwner->Execute(QStringLiteral("grant select, update on 登录尝试 to qinglan_client_role"));
        }
        asOwner->Execute(QStringLiteral("analyze"));
    }
    std::unique_ptr<ado::Connection> session() const {
        return open(theServer->clientConnectionString(database, client, QStringLiteral("kiosk-pw")));
    }
    QString database;
    QString client;
};

Exam& withPolicy() {
    static Exam exam(true);
    return exam;
}
Exam& without() {
    static Exam exam(false);
    return exam;
}

// The number of candidate `i` as the exam's accounts are numbered.
QString account(int i) {
    return QStringLiteral("1101011990010%1").arg(i % candidates, 5, 10, QLatin1Char('0'));
}

void readRow(ado::Connection& session, const QString& query) {
    ado::Recordset rs;
    rs.Open(query, session, ado::adOpenStatic, ado::adLockReadOnly);
    if (rs.Eof())
        throw std::runtime_error("no row");
}

void BM_SignIn(benchmark::State& state) {
    const bool policy = state.range(0) == 1;
    auto session = (policy ? withPolicy() : without()).session();
    int i = 0;
    for (auto _ : state) {
        const QString number = account(i++);
        if (policy) {
            readRow(*session, QStringLiteral("select * from 考生登录参数('%1')").arg(number));
            ado::Recordset rs;
            rs.Open(QStringLiteral("select * from 考生登录(?, ?)"), *session, ado::adOpenStatic,
                    ado::adLockReadOnly, {number, hexKey()});
            if (rs.Fields(0).Value().toString() != QStringLiteral("通过"))
                throw std::runtime_error("not signed in");
        } else {
            readRow(*session,
                    QStringLiteral("select 登录密码,姓名 from 考生 where 身份证号码='%1'").arg(number));
            readRow(*session,
                    QStringLiteral("select 失败次数, 最后失败时间 from 登录尝试 where 身份证号码='%1'")
                        .arg(number));
            session->Execute(
                QStringLiteral("update 登录尝试 set 失败次数=0 where 身份证号码='%1'").arg(number));
        }
    }
}

// A session signed in to one account, with the policy, or any session without it.
std::unique_ptr<ado::Connection> ownSession(bool policy, const QString& number) {
    auto session = (policy ? withPolicy() : without()).session();
    if (policy) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("select * from 考生登录(?, ?)"), *session, ado::adOpenStatic,
                ado::adLockReadOnly, {number, hexKey()});
    }
    return session;
}

void BM_Lookup(benchmark::State& state) {
    const bool policy = state.range(0) == 1;
    const QString number = account(7);
    auto session = ownSession(policy, number);
    for (auto _ : state)
        readRow(*session, QStringLiteral("select * from 考生 where 身份证号码='%1'").arg(number));
}

void BM_Submit(benchmark::State& state) {
    const bool policy = state.range(0) == 1;
    const QString number = account(11);
    auto session = ownSession(policy, number);
    int i = 0;
    for (auto _ : state) {
        if (session->Execute(
                QStringLiteral("update 考生 set 姓名='考生%1',户口所在地='青岚',审核='False',通过='False',"
                               "理由='' where 身份证号码='%2'")
                    .arg(i++)
                    .arg(number)) != 1)
            throw std::runtime_error("not submitted");
    }
}

BENCHMARK(BM_SignIn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Lookup)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Submit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    takeNumberOptions(argc, argv, {{"--candidates=", [](long long n) { candidates = int(n); }}});
    qputenv("QINGLAN_ODBC_DRIVER", "PostgreSQL Unicode");
    QCoreApplication app(argc, argv);
    theServer = std::make_unique<testsupport::PostgresServer>();
    const int status = runBenchmarks(argc, argv, [](const RatioReporter& reporter) {
        for (const char* name : {"BM_SignIn", "BM_Lookup", "BM_Submit"})
            std::printf("%s, with the row policy / without: %.2f\n", name,
                        reporter.ratio(std::string(name) + "/1/min_time:2.000",
                                       std::string(name) + "/0/min_time:2.000"));
    });
    theServer.reset();
    return status;
}
