// What a candidate who deciphered the client's Model/Config.ini can do with its login on PostgreSQL:
// the database set up by qinglan-admin as a department sets it up (init-db --demo, add-login), the
// client's login used as a raw session of its own, as such a candidate would use it.
#include "app/CandidateAccounts.h"
#include "app/FieldText.h"
#include "app/ServerSignIn.h"
#include "db/DbOper.h"
#include "db/ado/Connection.h"
#include "db/ado/Recordset.h"
#include "support/PasswordHash.h"
#include "tests/admin/AdminProcess.h"
#include "tests/common/CandidateKey.h"
#include "tests/common/PostgresServer.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/TempHome.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString Alice = QStringLiteral("150102198505054328");
const QString Bob = QStringLiteral("150102197707070014");
const QString AlicePassword = QStringLiteral("alice-secret");
const QString BobPassword = QStringLiteral("bob-secret");
const QString BobPhone = QStringLiteral("13912345678");

class CandidateRowGuard : public ::testing::Test {
protected:
    void SetUp() override {
        database = server.createDatabase();
        const QString owner = QStringLiteral("owner_") + database;
        client = QStringLiteral("kiosk_") + database;
        office = QStringLiteral("desk_") + database;
        {
            Session superuser = superuserSession();
            superuser->Execute(
                QStringLiteral("create role %1 login createrole password 'owner-pw'").arg(owner));
            superuser->Execute(QStringLiteral("alter database %1 owner to %2").arg(database, owner));
        }
        ASSERT_NO_FATAL_FAILURE(configure(owner, QStringLiteral("owner-pw")));
        ASSERT_NO_FATAL_FAILURE(admin({QStringLiteral("init-db"), QStringLiteral("--demo")}));
        ASSERT_NO_FATAL_FAILURE(
            admin({QStringLiteral("add-login"), QStringLiteral("client"), client}, "kiosk-pw\n"));
        ASSERT_NO_FATAL_FAILURE(
            admin({QStringLiteral("add-login"), QStringLiteral("office"), office}, "desk-pw\n"));
        for (const auto& [number, password] :
             {std::pair{Alice, AlicePassword}, std::pair{Bob, BobPassword}}) {
            DbOper db;
            ASSERT_TRUE(db.OpenDataBase(clientString(), false, false)) << db.LastFailure().toStdString();
            ASSERT_TRUE(app::CandidateAccounts(db).create(number, password)) << number.toStdString();
        }
        Session bob = signedIn(Bob, BobPassword);
        bob->Execute(QStringLiteral("update 考生 set 手机号码 = ?, 姓名 = ? where 身份证号码 = ?"),
                     {BobPhone, QStringLiteral("鲍勃"), Bob});
    }

    AdminRun admin(const QStringList& words, const QByteArray& input = {}) {
        const AdminRun run = runAdmin(home.path(), words, input);
        EXPECT_EQ(run.exitCode, 0) << run;
        return run;
    }
    void configure(const QString& login, const QString& password) {
        ASSERT_EQ(runAdmin(home.path(),
                           {QStringLiteral("config"), QStringLiteral("--server"), server.clientServer(),
                            QStringLiteral("--login"), login, QStringLiteral("--database"), database},
                           password.toUtf8() + '\n')
                      .exitCode,
                  0);
    }

    using Session = std::unique_ptr<ado::Connection>;
    static Session open(const QString& connectionString) {
        auto connection = std::make_unique<ado::Connection>();
        connection->setConnectionString(connectionString);
        connection->Open();
        return connection;
    }
    QString clientString() const {
        return server.clientConnectionString(database, client, QStringLiteral("kiosk-pw"));
    }
    Session clientSession() const { return open(clientString()); }
    Session superuserSession() const { return open(server.connectionString(database)); }

    // The first column of the first row of `query`, as text; "(none)" without a row.
    static QString scalar(ado::Connection& connection, const QString& query) {
        ado::Recordset rs;
        rs.Open(query, connection, ado::adOpenStatic, ado::adLockReadOnly);
        return rs.Eof() ? QStringLiteral("(none)") : rs.Fields(0).Value().toString();
    }

    // The key that signs `number` in, derived as the client derives it from the server's parameters.
    static QString keyOf(ado::Connection& session, const QString& number, const QString& password) {
        ado::Recordset rs;
        rs.Open(testsupport::signInParameters(number), session, ado::adOpenStatic, ado::adLockReadOnly);
        return testsupport::candidateKey(password, rs.Fields(0).Value().toString(),
                                         rs.Fields(1).Value().toULongLong(),
                                         rs.Fields(2).Value().toULongLong());
    }
    static QString signIn(ado::Connection& session, const QString& number, const QString& key) {
        return scalar(session, testsupport::signInWith(number, key));
    }
    Session signedIn(const QString& number, const QString& password) const {
        Session session = clientSession();
        EXPECT_EQ(signIn(*session, number, keyOf(*session, number, password)), QStringLiteral("通过"));
        return session;
    }

    // Everything a candidate must not be able to change, as one text.
    QString storedData() const {
        Session superuser = superuserSession();
        QString all;
        for (const char* table : {"考生", "登录凭据", "登录尝试", "操作记录", "参数", "词典", "考场"})
            all += scalar(*superuser,
                          QStringLiteral("select coalesce(string_agg(t::text, '|' order by t::text), "
                                         "'') from %1 t")
                              .arg(QString::fromUtf8(table)));
        return all;
    }

    testsupport::TempHome home;
    testsupport::ClientDriver driver;
    testsupport::PostgresServer& server = testsupport::PostgresServer::shared();
    QString database;
    QString client;
    QString office;
};

// Each thing a candidate with the client's login tries: refused by the server, or it sees and changes
// nothing; afterwards every stored row is as before.
TEST_F(CandidateRowGuard, TheClientsLoginReachesNothingButItsOwnRowAsFarAsTheFormGoes) {
    signedIn(Alice, AlicePassword); // a sign-in of his own adds his count of wrong passwords, at 0
    const QString before = storedData();
    ASSERT_TRUE(before.contains(BobPhone));
    struct Attack {
        const char* what;
        bool signedInAsAlice;
        QString statement;
        QString seen; // what a query that is not refused reads; empty for an action that must be refused
    };
    const QString bobIs = QStringLiteral(" where 身份证号码 = '%1'").arg(Bob);
    const QString aliceIs = QStringLiteral(" where 身份证号码 = '%1'").arg(Alice);
    const Attack attacks[] = {
        {"read all rows", false, QStringLiteral("select count(*) from 考生"), QStringLiteral("0")},
        {"read all rows, signed in", true, QStringLiteral("select count(*) from 考生"), QStringLiteral("1")},
        {"read 登录密码", true, QStringLiteral("select coalesce(登录密码, '(empty)') from 考生"),
         QStringLiteral("(empty)")},
        {"read the verifiers", true, QStringLiteral("select count(*) from 登录凭据"), {}},
        {"read the signed-in sessions", true, QStringLiteral("select count(*) from 登录会话"), {}},
        {"read another's phone number", true, QStringLiteral("select 手机号码 from 考生") + bobIs,
         QStringLiteral("(none)")},
        {"update another's row", true, QStringLiteral("update 考生 set 姓名 = 'x'") + bobIs,
         QStringLiteral("0")},
        {"delete another's row", true, QStringLiteral("delete from 考生") + bobIs, {}},
        {"delete his own row", true, QStringLiteral("delete from 考生") + aliceIs, {}},
        {"insert a row",
         true,
         QStringLiteral("insert into 考生 (身份证号码) values ('110105194912310029')"),
         {}},
        {"move his row to another number",
         true,
         QStringLiteral("update 考生 set 身份证号码 = '110105194912310029'") + aliceIs,
         {}},
        {"write 签名", true, QStringLiteral("update 考生 set 签名 = 'forged'") + aliceIs, {}},
        {"move up the queue",
         true,
         QStringLiteral("update 考生 set 提交时间 = '2000-01-01 00:00:00'") + aliceIs,
         {}},
        {"set 审核", true, QStringLiteral("update 考生 set 审核 = true") + aliceIs, {}},
        {"set 通过", true, QStringLiteral("update 考生 set 通过 = true") + aliceIs, {}},
        {"take a seat", true, QStringLiteral("update 考生 set 考场编号 = 1, 座位号 = 1") + aliceIs, {}},
        {"read 操作记录", true, QStringLiteral("select count(*) from 操作记录"), {}},
        {"read 签到", true, QStringLiteral("select count(*) from 签到"), {}},
        {"read the decoys' secret", false, QStringLiteral("select count(*) from 登录秘密"), {}},

        {"change 参数", true, QStringLiteral("update 参数 set 值 = 'x'"), {}},
        {"clear the wrong passwords", true, QStringLiteral("delete from 登录尝试"), {}},
        {"empty the wrong passwords", true, QStringLiteral("truncate 登录尝试"), {}},
        {"reset the wrong passwords", true, QStringLiteral("update 登录尝试 set 失败次数 = 0"), {}},
        {"bind by the setting", false,
         QStringLiteral(
             "select count(*) from 考生 where set_config('qinglan.令牌', 'guess', false) is not null"),
         QStringLiteral("0")},
        {"bind by the binding function", false, QStringLiteral("select 考生_绑定('%1')").arg(Bob), {}},
        {"bind by a row of its own",
         false,
         QStringLiteral("insert into 登录会话 values ('t', pg_backend_pid(), '%1')").arg(Bob),
         {}},
        {"a verifier of his own", false,
         QStringLiteral("update 考生 set 登录密码 = '$argon2id$v=19$m=8,t=1,p=1$AAAAAAAAAAAAAAAAAAAAAA$AA'") +
             bobIs,
         QStringLiteral("0")},
        {"an account for a taken number", false,
         QStringLiteral("select 考生开户('%1', 'AAAAAAAAAAAAAAAAAAAAAA==', 1, 8, '%2')")
             .arg(Bob, QString(64, u'0')),
         QStringLiteral("false")},
        {"an account for an invalid number", false,
         QStringLiteral("select 考生开户('150102198505054320', 'AAAAAAAAAAAAAAAAAAAAAA==', 1, 8, '%1')")
             .arg(QString(64, u'0')),
         QStringLiteral("false")},
    };
    const QString aliceKey = [&] {
        Session session = clientSession();
        return keyOf(*session, Alice, AlicePassword);
    }();
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.what);
        Session session = clientSession();
        if (attack.signedInAsAlice) {
            ASSERT_EQ(signIn(*session, Alice, aliceKey), QStringLiteral("通过"));
        }
        const bool query = attack.statement.startsWith(QStringLiteral("select"));
        try {
            const QString result = query ? scalar(*session, attack.statement)
                                         : QString::number(session->Execute(attack.statement));
            EXPECT_FALSE(attack.seen.isEmpty()) << "not refused: " << result.toStdString();
            EXPECT_EQ(result.toLower(), attack.seen);
        } catch (const std::exception&) {
            EXPECT_TRUE(attack.seen.isEmpty()) << "refused";
        }
    }
    EXPECT_EQ(storedData(), before);
}

// 提交时间 is the server's: the client's submission, under the client's role that cannot write the
// column, sets it to the server's time; the office's decision and a seat leave it as it was.
TEST_F(CandidateRowGuard, TheSubmissionTimeIsSetByTheServerAtEachSubmissionOnly) {
    Session superuser = superuserSession();
    const auto submitted = [&] {
        return scalar(*superuser,
                      QStringLiteral("select coalesce(提交时间, '(none)') from 考生 where 身份证号码 = '%1'")
                          .arg(Alice));
    };
    EXPECT_EQ(submitted(), QStringLiteral("(none)"));
    const QString submission =
        QStringLiteral("update 考生 set 姓名 = ?, 审核 = false, 通过 = false, 理由 = null, "
                       "打印 = false where 身份证号码 = ?");
    {
        Session alice = signedIn(Alice, AlicePassword);
        const QString before =
            scalar(*superuser, QStringLiteral("select to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')"));
        EXPECT_EQ(alice->Execute(submission, {QStringLiteral("爱丽丝"), Alice}), 1);
        const QString after =
            scalar(*superuser, QStringLiteral("select to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')"));
        EXPECT_GE(submitted(), before);
        EXPECT_LE(submitted(), after);
    }
    const QString old = QStringLiteral("2000-01-01 08:00:00");
    superuser->Execute(QStringLiteral("update 考生 set 提交时间 = ? where 身份证号码 = ?"), {old, Alice});
    ASSERT_NO_FATAL_FAILURE(admin({QStringLiteral("review"), Alice, QStringLiteral("--pass")}));
    superuser->Execute(QStringLiteral("update 考生 set 考场编号 = 1, 座位号 = 3 where 身份证号码 = ?"),
                       {Alice});
    EXPECT_EQ(submitted(), old);
    Session alice = signedIn(Alice, AlicePassword);
    alice->Execute(QStringLiteral("update 考生 set 打印 = true where 身份证号码 = ?"), {Alice});
    EXPECT_EQ(submitted(), old);
}

// The wrong-password limit is the server's: after 5 wrong keys the 6th try is refused with the right
// key too, whatever session it comes from.
TEST_F(CandidateRowGuard, SixTriesInARowAreRefusedWithTheRightKeyToo) {
    Session session = clientSession();
    const QString wrong = QString(64, u'0');
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(signIn(*session, Alice, wrong), QStringLiteral("错误")) << i;
    EXPECT_EQ(signIn(*session, Alice, wrong), QStringLiteral("锁定"));
    Session other = clientSession();
    EXPECT_EQ(signIn(*other, Alice, keyOf(*other, Alice, AlicePassword)), QStringLiteral("锁定"));
    EXPECT_EQ(scalar(*other, QStringLiteral("select count(*) from 考生")), QStringLiteral("0"));
    // Bob is not locked by Alice's tries.
    EXPECT_EQ(signIn(*other, Bob, keyOf(*other, Bob, BobPassword)), QStringLiteral("通过"));
}

// The functions that run as the owner read the schema's tables, never a temporary table of the
// caller's with the same name: a verifier of his own for another's number signs nobody in.
TEST_F(CandidateRowGuard, ATemporaryTableOfTheCallersIsNotRead) {
    Session session = clientSession();
    const QByteArray key(32, '\x11');
    session->Execute(
        QStringLiteral("create temporary table 登录凭据 (身份证号码 varchar(255), 盐 bytea, 运算次数 "
                       "integer, 内存 integer, 校验值 bytea, 明文 varchar(128))"));
    session->Execute(
        QStringLiteral("insert into 登录凭据 values ('%1', '\\x00', 2, 65536, sha256('\\x%2'), null)")
            .arg(Bob, QString::fromLatin1(key.toHex())));
    EXPECT_EQ(signIn(*session, Bob, QString::fromLatin1(key.toHex())), QStringLiteral("错误"));
    EXPECT_EQ(scalar(*session, QStringLiteral("select count(*) from public.考生")), QStringLiteral("0"));
}

// The parameters of a number without an account look like those of one, and stay the same.
TEST_F(CandidateRowGuard, AnUnknownNumberGetsSteadyParameters) {
    Session session = clientSession();
    const QString unknown =
        QStringLiteral("select 盐 || ',' || 运算次数 || ',' || 内存 from 考生登录参数('%1')");
    const QString first = scalar(*session, unknown.arg(QStringLiteral("110105194912310029")));
    EXPECT_EQ(scalar(*session, unknown.arg(QStringLiteral("110105194912310029"))), first);
    EXPECT_NE(scalar(*session, unknown.arg(QStringLiteral("11010519491231002X"))), first);
    EXPECT_EQ(first.section(u',', 1), scalar(*session, unknown.arg(Alice)).section(u',', 1));
    EXPECT_EQ(QByteArray::fromBase64(first.section(u',', 0, 0).toLatin1()).size(),
              support::PasswordHash::SaltBytes);
}

// Two candidates signed in at once: each session sees its own row only, and the client's own lookup
// finds it by the number.
TEST_F(CandidateRowGuard, TwoCandidatesSignedInAtOnceSeeTheirOwnRows) {
    DbOper alice;
    DbOper bob;
    for (DbOper* db : {&alice, &bob})
        ASSERT_TRUE(db->OpenDataBase(clientString(), false, false)) << db->LastFailure().toStdString();
    EXPECT_EQ(app::ServerSignIn(alice).signIn(Alice, AlicePassword).result,
              app::ServerSignIn::Answer::Result::SignedIn);
    EXPECT_EQ(app::ServerSignIn(bob).signIn(Bob, BobPassword).result,
              app::ServerSignIn::Answer::Result::SignedIn);
    for (DbOper* db : {&alice, &bob}) {
        ado::RecordsetPtr rs;
        ASSERT_TRUE(db->Query(QStringLiteral("select 身份证号码 from 考生"), rs, false));
        int rows = 0;
        for (; !rs->Eof(); rs->MoveNext())
            ++rows;
        EXPECT_EQ(rows, 1);
    }
    EXPECT_EQ(app::CandidateAccounts(bob).find(Bob, true).name, QStringLiteral("鲍勃"));
    EXPECT_EQ(app::CandidateAccounts(alice).find(Bob, true).name, QString());
    ado::RecordsetPtr rs;
    ASSERT_TRUE(
        alice.Query(QStringLiteral("select 手机号码 from 考生 where 身份证号码='%1'").arg(Bob), rs, false));
    EXPECT_TRUE(rs->Eof());
}

// A new link signs in again with the key held in memory before its first statement: after the server
// ended the session, and after the idle release, the candidate reads his own row and no other.
TEST_F(CandidateRowGuard, ANewLinkIsSignedInAgain) {
    DbOper alice;
    ASSERT_TRUE(alice.OpenDataBase(clientString(), false, false)) << alice.LastFailure().toStdString();
    ASSERT_EQ(app::ServerSignIn(alice).signIn(Alice, AlicePassword).result,
              app::ServerSignIn::Answer::Result::SignedIn);
    const auto seen = [&] {
        ado::RecordsetPtr rs;
        QStringList numbers;
        if (!alice.Query(QStringLiteral("select 身份证号码, pg_backend_pid() as 进程 from 考生"), rs, false))
            return numbers << alice.LastFailure();
        for (; !rs->Eof(); rs->MoveNext())
            numbers << app::FieldText(rs, QStringLiteral("身份证号码"));
        return numbers;
    };
    const auto backend = [&] {
        ado::RecordsetPtr rs;
        return alice.Query(QStringLiteral("select pg_backend_pid() as 进程"), rs, false)
                   ? app::FieldText(rs, QStringLiteral("进程"))
                   : QString();
    };
    EXPECT_EQ(seen(), QStringList{Alice});
    const QString first = backend();
    superuserSession()->Execute(QStringLiteral("select pg_terminate_backend(%1)").arg(first));
    EXPECT_EQ(seen(), QStringList{Alice});
    const QString second = backend();
    EXPECT_NE(second, first);
    alice.Connection().setIdleRelease(1);
    QTest::qWait(2500);
    EXPECT_EQ(seen(), QStringList{Alice});
    EXPECT_NE(backend(), second);
}

// A password stored as typed by an older version, and a hash that the office's reset writes, both
// become verifiers (init-db hashes the first): 登录密码 is left empty and each password signs in.
TEST_F(CandidateRowGuard, OlderPasswordsBecomeVerifiers) {
    {
        Session superuser = superuserSession();
        superuser->Execute(QStringLiteral("update 考生 set 登录密码 = 'typed-long-ago' where 身份证号码 = ?"),
                           {Alice});
        superuser->Execute(QStringLiteral("update 考生 set 登录密码 = ? where 身份证号码 = ?"),
                           {support::PasswordHash::make(QStringLiteral("reset-by-office")), Bob});
        EXPECT_EQ(scalar(*superuser, QStringLiteral("select count(登录密码) from 考生")),
                  QStringLiteral("0"));
    }
    ASSERT_NO_FATAL_FAILURE(admin({QStringLiteral("init-db")}));
    Session superuser = superuserSession();
    EXPECT_EQ(scalar(*superuser, QStringLiteral("select count(明文) from 登录凭据")), QStringLiteral("0"));
    Session session = clientSession();
    EXPECT_EQ(signIn(*session, Alice, keyOf(*session, Alice, QStringLiteral("typed-long-ago"))),
              QStringLiteral("通过"));
    EXPECT_EQ(signIn(*session, Bob, keyOf(*session, Bob, QStringLiteral("reset-by-office"))),
              QStringLiteral("通过"));
    EXPECT_EQ(signIn(*session, Bob, keyOf(*session, Bob, BobPassword)), QStringLiteral("错误"));
}

} // namespace

// The exam door's login: checkin admits a candidate with a signed pass through the door's view of 考生,
// and of the candidates it reads nothing the check does not need; it adds arrivals and changes nothing
// else.
TEST_F(CandidateRowGuard, TheDoorsLoginChecksTicketsAndReadsNothingElse) {
    const QString door = QStringLiteral("gate_") + database;
    const testsupport::TempHome department; // the secret key is kept outside the program's folder
    const QString secret = department.path() + QStringLiteral("/office.key");
    ASSERT_NO_FATAL_FAILURE(admin({QStringLiteral("add-login"), QStringLiteral("door"), door}, "gate-pw\n"));
    ASSERT_NO_FATAL_FAILURE(admin({QStringLiteral("keygen"), QStringLiteral("--secret"), secret}));
    ASSERT_NO_FATAL_FAILURE(
        admin({QStringLiteral("review"), Bob, QStringLiteral("--pass"), QStringLiteral("--key"), secret}));
    ASSERT_NO_FATAL_FAILURE(
        admin({QStringLiteral("assign"), QStringLiteral("--auto"), QStringLiteral("--key"), secret}));
    ASSERT_NO_FATAL_FAILURE(configure(door, QStringLiteral("gate-pw")));
    const QString before = storedData();

    const AdminRun first = admin({QStringLiteral("checkin")}, (Bob + u'\n' + Alice + u'\n').toUtf8());
    EXPECT_TRUE(first.out.contains(QStringLiteral("签到 "))) << first;
    EXPECT_TRUE(first.out.contains(QStringLiteral("没有准考证"))) << first; // Alice has not passed
    const AdminRun again = admin({QStringLiteral("checkin")}, (Bob + u'\n').toUtf8());
    EXPECT_TRUE(again.out.contains(QStringLiteral("已于"))) << again;

    struct Try {
        const char* what;
        QString statement;
        QString seen; // what a query that is not refused reads; empty for one that must be refused
    };
    const QString bobIs = QStringLiteral(" where 身份证号码 = '%1'").arg(Bob);
    const Try tries[] = {
        {"read the ticket's name", QStringLiteral("select 姓名 from 考生") + bobIs, QStringLiteral("鲍勃")},
        {"read a phone number", QStringLiteral("select 手机号码 from 考生") + bobIs, QStringLiteral("*")},
        {"read 登录密码", QStringLiteral("select coalesce(登录密码, '(empty)') from 考生") + bobIs,
         QStringLiteral("(empty)")},
        {"read the table behind the view", QStringLiteral("select count(*) from public.考生"), {}},
        {"read the verifiers", QStringLiteral("select count(*) from 登录凭据"), {}},
        {"read the wrong passwords", QStringLiteral("select count(*) from 登录尝试"), {}},
        {"read 操作记录", QStringLiteral("select count(*) from 操作记录"), {}},
        {"change a candidate", QStringLiteral("update 考生 set 姓名 = 'x'") + bobIs, {}},
        {"change 参数", QStringLiteral("update 参数 set 值 = 'x'"), {}},
        {"change an arrival", QStringLiteral("update 签到 set 时间 = 'x'"), {}},
        {"remove the arrivals", QStringLiteral("delete from 签到"), {}},
    };
    for (const Try& attempt : tries) {
        SCOPED_TRACE(attempt.what);
        Session session = open(server.clientConnectionString(database, door, QStringLiteral("gate-pw")));
        try {
            const QString result = attempt.statement.startsWith(QStringLiteral("select"))
                                       ? scalar(*session, attempt.statement)
                                       : QString::number(session->Execute(attempt.statement));
            EXPECT_FALSE(attempt.seen.isEmpty()) << "not refused: " << result.toStdString();
            EXPECT_EQ(result, attempt.seen);
        } catch (const std::exception&) {
            EXPECT_TRUE(attempt.seen.isEmpty()) << "refused";
        }
    }
    EXPECT_EQ(storedData(), before);
    Session superuser = superuserSession();
    EXPECT_EQ(scalar(*superuser, QStringLiteral("select count(*) from 签到")), QStringLiteral("1"));
}
