// The registration scripts themselves, run on a real SQLite file through the shared fixture.
#include "office/SchemaScript.h"
#include "registration/ApplicationForm.h"
#include "tests/admin/AdminProcess.h"
#include "tests/admin/OlderDatabase.h"
#include "tests/common/RegistrationFixture.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using testsupport::RegistrationFixture;

namespace {

// Column name -> declared type of every CREATE TABLE of a script, keyed by "table.column".
std::map<QString, QString> declaredColumns(const QString& script) {
    std::map<QString, QString> columns;
    static const QRegularExpression create(
        QStringLiteral(R"(CREATE TABLE (?:IF NOT EXISTS )?(?:dbo\.)?(\S+) \()"));
    static const QRegularExpression column(QStringLiteral(R"(^\s+(\S+) (\S+))"));
    for (const QString& statement : schema::statements(script)) {
        const auto table = create.match(statement);
        if (!table.hasMatch())
            continue;
        for (const QString& line : statement.split(u'\n').mid(1)) {
            const auto match = column.match(line);
            if (match.hasMatch() && match.captured(1) != QStringLiteral("PRIMARY"))
                columns[table.captured(1) + u'.' + match.captured(1)] = match.captured(2).remove(u',');
        }
    }
    return columns;
}

QStringList candidateColumns(RegistrationFixture& fixture) {
    QStringList names;
    const int count = fixture.value(QStringLiteral("SELECT count(*) FROM pragma_table_info('考生')")).toInt();
    for (int i = 0; i < count; ++i)
        names << fixture
                     .value(QStringLiteral("SELECT name FROM pragma_table_info('考生') WHERE cid = ?"), {i})
                     .toString();
    return names;
}

// The scripts are built into the back office only. The resource tree stores file names in UTF-16
// (big-endian), so a program that carries the scripts holds "sqlite.sql" in that form.
TEST(RegistrationSchema, OnlyTheBackOfficeProgramCarriesTheScripts) {
    QByteArray name;
    for (const QChar c : QStringLiteral("sqlserver.sql"))
        name += '\0' + QByteArray(1, char(c.unicode()));
    const auto carries = [&](const char* program) {
        QFile file(QStringLiteral(QINGLAN_BINARY_DIR "/") + QString::fromUtf8(program) +
                   QStringLiteral(QINGLAN_EXECUTABLE_SUFFIX));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << program;
        return file.readAll().contains(name);
    };
    EXPECT_TRUE(carries("qinglan-admin"));
    EXPECT_FALSE(carries("qinglan"));
}

} // namespace

TEST(RegistrationSchema, CandidateTableHoldsEveryColumnOfTheApplication) {
    RegistrationFixture fixture;
    const QStringList columns = candidateColumns(fixture);
    EXPECT_EQ(columns.size(), 65 + 10);
    QStringList expected{QStringLiteral("身份证号码"), QStringLiteral("登录密码"), QStringLiteral("姓名"),
                         QStringLiteral("EMail"),      QStringLiteral("奖惩情况"), QStringLiteral("照片"),
                         QStringLiteral("审核"),       QStringLiteral("通过"),     QStringLiteral("理由"),
                         QStringLiteral("打印"),       QStringLiteral("考场编号"), QStringLiteral("座位号"),
                         QStringLiteral("签名"),       QStringLiteral("提交时间")};
    for (int i = 1; i <= 5; ++i)
        expected << QStringLiteral("何年何月至何年何月1%1").arg(i) << QStringLiteral("在何地上学%1").arg(i)
                 << QStringLiteral("证明人1%1").arg(i) << QStringLiteral("何年何月至何年何月2%1").arg(i)
                 << QStringLiteral("在何地工作%1").arg(i) << QStringLiteral("担任职务%1").arg(i)
                 << QStringLiteral("证明人2%1").arg(i);
    for (const QString& name : expected)
        EXPECT_TRUE(columns.contains(name)) << name.toStdString();
}

TEST(RegistrationSchema, FreshAccountIsUnreviewedAndIdentityNumbersAreUniqueAndPresent) {
    RegistrationFixture fixture;
    ASSERT_TRUE(fixture.execute(QStringLiteral("INSERT INTO 考生 (身份证号码, 登录密码) VALUES (?, ?)"),
                                {QStringLiteral("110101199001011234"), QStringLiteral("pw")}));
    for (const char* flag : {"审核", "通过", "打印"})
        EXPECT_EQ(fixture.value(QStringLiteral("SELECT %1 FROM 考生").arg(QString::fromUtf8(flag))),
                  QVariant(0LL))
            << flag;

    QString error;
    EXPECT_FALSE(fixture.tryExecute(
        QStringLiteral("INSERT INTO 考生 (身份证号码) VALUES ('110101199001011234')"), {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("UNIQUE"))) << error.toStdString();
    EXPECT_FALSE(fixture.tryExecute(QStringLiteral("INSERT INTO 考生 (登录密码) VALUES ('x')"), {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("NOT NULL"))) << error.toStdString();

    // The identity number is any text after editing in the form, and the note takes several
    // thousand characters.
    const QString longId = QString(200, u'号');
    const QString longNote = QString(4000, u'奖');
    ASSERT_TRUE(fixture.addCandidate(longId, {{QStringLiteral("奖惩情况"), longNote}}));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 奖惩情况 FROM 考生 WHERE 身份证号码 = ?"), {longId}),
              longNote);
}

TEST(RegistrationSchema, FlagsWrittenAsTrueOrFalseAreStoredAsNumbers) {
    // The client writes its flags as the texts 'True' and 'False', in any letter case, as SQL Server
    // expects them; the embedded engine must store them as 1 and 0 too.
    RegistrationFixture fixture;
    ASSERT_TRUE(fixture.execute(
        QStringLiteral("INSERT INTO 考生 (身份证号码, 审核, 打印) VALUES ('A', 'True', 'false')")));
    ASSERT_TRUE(fixture.execute(QStringLiteral("INSERT INTO 考生 (身份证号码) VALUES ('B')")));
    ASSERT_TRUE(fixture.execute(QStringLiteral(
        "UPDATE 考生 SET 审核 = 'False', 通过 = 'TRUE', 打印 = 'True' WHERE 身份证号码 = 'B'")));
    const auto flags = [&](const char* id) {
        return fixture
            .value(
                QStringLiteral("SELECT typeof(审核) || 审核 || typeof(通过) || 通过 || typeof(打印) || 打印 "
                               "FROM 考生 WHERE 身份证号码 = ?"),
                {QString::fromLatin1(id)})
            .toString();
    };
    EXPECT_EQ(flags("A"), QStringLiteral("integer1integer0integer0"));
    EXPECT_EQ(flags("B"), QStringLiteral("integer0integer1integer1"));
}

TEST(RegistrationSchema, ScriptsAndDemoDataAreSafeToRunAgain) {
    RegistrationFixture fixture(RegistrationFixture::Data::Demo);
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("A1")));
    ASSERT_TRUE(fixture.setParam(QStringLiteral("考试状态"), QStringLiteral("打印准考证")));
    const QList<qlonglong> before = fixture.rowCounts();
    for (const QString& statement : schema::statements(schema::tablesScript(schema::Engine::Sqlite)) +
                                        schema::statements(schema::demoScript()))
        ASSERT_TRUE(fixture.execute(statement));
    EXPECT_EQ(fixture.rowCounts(), before);
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = '考试状态'")),
              QStringLiteral("打印准考证"));
}

TEST(RegistrationSchema, DemoExamFillsEveryDropDownListAndThePhaseIsRegistration) {
    RegistrationFixture fixture(RegistrationFixture::Data::Demo);
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = '考试状态'")),
              QStringLiteral("报名"));
    for (const char* name : {"考试日期", "考试时间"})
        EXPECT_FALSE(
            fixture.value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = ?"), {QString::fromUtf8(name)})
                .toString()
                .isEmpty());
    for (const char* tag : {"性别", "民族", "婚否", "政治面貌", "应聘岗位", "试卷语言", "教育类别",
                            "蒙语水平", "所服务基层项目", "是否为退役大学生士兵"})
        EXPECT_GE(
            fixture
                .value(QStringLiteral("SELECT count(*) FROM 词典 WHERE 字段 = ?"), {QString::fromUtf8(tag)})
                .toInt(),
            2)
            << tag;
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 考场")).toInt(), 3);
}

TEST(RegistrationSchema, BothEnginesDeclareTheSameColumns) {
    auto sqlite = declaredColumns(schema::tablesScript(schema::Engine::Sqlite));
    auto server = declaredColumns(schema::tablesScript(schema::Engine::SqlServer));
    // The embedded engine keeps the photo apart: 考生 is 考生记录 with 考生照片.照片, found by the number.
    // 照片摘要 is the office's digest of each photo, kept on this engine only.
    ASSERT_EQ(sqlite.size(), 74u + 2 + 2 + 2 + 3 + 4 + 9 + 3 + 4 + 4); // ..., 签到, 字段规则
    sqlite.erase(QStringLiteral("照片摘要.身份证号码"));
    sqlite.erase(QStringLiteral("照片摘要.摘要"));
    EXPECT_EQ(sqlite.at(QStringLiteral("考生照片.身份证号码")),
              sqlite.at(QStringLiteral("考生记录.身份证号码")));
    sqlite.erase(QStringLiteral("考生照片.身份证号码"));
    sqlite[QStringLiteral("考生.照片")] = sqlite.at(QStringLiteral("考生照片.照片"));
    sqlite.erase(QStringLiteral("考生照片.照片"));
    for (auto it = sqlite.begin(); it != sqlite.end();) {
        if (!it->first.startsWith(QStringLiteral("考生记录."))) {
            ++it;
            continue;
        }
        sqlite[QStringLiteral("考生.") + it->first.mid(5)] = it->second;
        it = sqlite.erase(it);
    }
    EXPECT_EQ(server.at(QStringLiteral("考生.照片")), QStringLiteral("varbinary(max)"));
    server[QStringLiteral("考生.照片")] = QStringLiteral("image");
    // A long text: SQL Server's nvarchar(max), which the embedded engine cannot spell, is its ntext.
    EXPECT_EQ(server.at(QStringLiteral("操作记录.报名表")), QStringLiteral("nvarchar(max)"));
    server[QStringLiteral("操作记录.报名表")] = QStringLiteral("ntext");
    // The audit rows' key counts itself up: IDENTITY on SQL Server, a rowid alias on SQLite.
    EXPECT_EQ(server.at(QStringLiteral("操作记录.编号")), QStringLiteral("int"));
    EXPECT_EQ(sqlite.at(QStringLiteral("操作记录.编号")), QStringLiteral("integer"));
    server[QStringLiteral("操作记录.编号")] = QStringLiteral("integer");
    EXPECT_EQ(sqlite, server);
}

TEST(RegistrationSchema, ProgramRunsOnlyTheTablesOfTheServerScript) {
    const QString script = schema::tablesScript(schema::Engine::SqlServer);
    EXPECT_TRUE(script.contains(QStringLiteral("COLLATE Chinese_PRC_CI_AS")));
    EXPECT_TRUE(script.contains(QStringLiteral("COLLATE Chinese_PRC_90_CI_AS_SC_UTF8")));
    EXPECT_TRUE(script.contains(QStringLiteral("PASSWORD = N'$(ClientPassword)'")));
    const QStringList statements = schema::statements(script);
    ASSERT_EQ(statements.size(), 22);
    for (const QString& statement : statements) {
        EXPECT_TRUE(statement.startsWith(QStringLiteral("IF "))) << statement.toStdString();
        EXPECT_FALSE(statement.contains(QStringLiteral("ROLE"))) << statement.toStdString();
        EXPECT_FALSE(statement.contains(QStringLiteral("GO")));
    }
}

// The client's role on SQL Server writes no more of 考生 than the client's own statements do: the
// account insert (身份证号码, 登录密码, of which the trigger keeps nothing else), the submission (the
// application, the reset review columns, the photo), the password's upgrade and 打印. The seat and the
// signature are the office's. The application columns are the Tags of the client's form (see
// office/ApplicationForm_gui_test). There is no SQL Server here; the script's text is what is checked.
TEST(RegistrationSchema, TheClientsRoleWritesOnlyWhatTheClientWrites) {
    const QString script = schema::tablesScript(schema::Engine::SqlServer);
    const auto columnList = [](const QString& list) {
        QStringList names;
        for (const QString& name : list.split(u','))
            names << name.simplified();
        names.sort();
        return names;
    };
    const auto clientGrants = [&](const QString& verb) {
        static const QRegularExpression grant(
            QStringLiteral(R"(^(GRANT|REVOKE|DENY) ([A-Z, ]+) ON dbo\.考生(?: \(([^)]*)\))? (?:TO|FROM) )"
                           R"(qinglan_client_role;)"),
            QRegularExpression::MultilineOption);
        QStringList found; // "PERMISSIONS" or "PERMISSIONS(columns)", in the script's order
        for (auto it = grant.globalMatch(script); it.hasNext();) {
            const auto match = it.next();
            if (match.captured(1) == verb)
                found << match.captured(2) + (match.captured(3).isEmpty()
                                                  ? QString()
                                                  : u'(' + columnList(match.captured(3)).join(u',') + u')');
        }
        return found;
    };

    QStringList written = registration::applicationColumns();
    EXPECT_EQ(written.size(), 65);
    written << QStringLiteral("登录密码") << QStringLiteral("照片") << QStringLiteral("审核")
            << QStringLiteral("通过") << QStringLiteral("理由") << QStringLiteral("打印");
    written.sort();
    const QString office = columnList(QStringLiteral("考场编号, 座位号, 签名, 提交时间")).join(u',');
    EXPECT_EQ(clientGrants(QStringLiteral("REVOKE")), QStringList{QStringLiteral("INSERT, UPDATE")});
    EXPECT_EQ(clientGrants(QStringLiteral("GRANT")),
              (QStringList{QStringLiteral("SELECT, INSERT"),
                           QStringLiteral("UPDATE(") + written.join(u',') + u')'}));
    EXPECT_EQ(clientGrants(QStringLiteral("DENY")), QStringList{QStringLiteral("UPDATE(") + office + u')'});
    // The table-wide grants go before the new ones, so that running the script again over an older
    // database leaves only these.
    EXPECT_LT(script.indexOf(QStringLiteral("REVOKE INSERT, UPDATE ON dbo.考生")),
              script.indexOf(QStringLiteral("GRANT SELECT, INSERT ON dbo.考生")));

    // Every column of 考生 is either written by the client or one of the office's (提交时间 the
    // database's own).
    QStringList all;
    for (const auto& [column, type] : declaredColumns(script))
        if (column.startsWith(QStringLiteral("考生.")))
            all << column.mid(3);
    all.sort();
    QStringList split = written + columnList(QStringLiteral("考场编号, 座位号, 签名, 提交时间"));
    split.sort();
    EXPECT_EQ(all, split);

    // A new row keeps its account columns only: the program's part of the script makes the trigger.
    const QStringList statements = schema::statements(script);
    const auto trigger = std::find_if(statements.begin(), statements.end(), [](const QString& statement) {
        return statement.contains(
            QStringLiteral("CREATE TRIGGER dbo.考生_新增 ON dbo.考生 INSTEAD OF INSERT"));
    });
    ASSERT_NE(trigger, statements.end());
    EXPECT_TRUE(trigger->simplified().contains(QStringLiteral(
        "INSERT INTO dbo.考生 (身份证号码, 登录密码) SELECT 身份证号码, 登录密码 FROM inserted')")))
        << trigger->toStdString();
}

// 提交时间 is the database's: a submission (the client's update, which resets 审核 with the texts it
// writes) sets it to now; every other writer's update leaves it as it was.
TEST(RegistrationSchema, SubmissionTimeIsSetBySubmissionsAndKeptByEveryOtherUpdate) {
    RegistrationFixture fixture;
    const QString id = QStringLiteral("150102199001010011");
    ASSERT_TRUE(fixture.addCandidate(id, {{QStringLiteral("姓名"), QStringLiteral("张三")}}));
    EXPECT_FALSE(fixture.value(QStringLiteral("SELECT 提交时间 FROM 考生")).isValid()); // never submitted
    const QString old = QStringLiteral("2000-01-01 08:00:00");
    const auto submitted = [&] {
        return fixture.value(QStringLiteral("SELECT 提交时间 FROM 考生")).toString();
    };
    struct Update {
        const char* what;
        const char* set;
    };
    const Update others[] = {
        {"a pass", "审核 = 1, 通过 = 1, 理由 = NULL"},
        {"a failure", "审核 = 1, 通过 = 0, 理由 = '照片不清晰'"},
        {"a seat", "考场编号 = 1, 座位号 = 2"},
        {"a printed ticket", "打印 = 'True'"},
        {"a new password", "登录密码 = 'x'"},
        {"a signature", "签名 = 's'"},
        {"the photo alone", "照片 = x'00'"},
    };
    // On a row awaiting review (审核 false, as a submission left it) and on a reviewed one.
    for (const int reviewed : {0, 1})
        for (const Update& update : others) {
            ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 审核 = ?"), {reviewed}));
            ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 提交时间 = ?"), {old}));
            ASSERT_TRUE(
                fixture.execute(QStringLiteral("UPDATE 考生 SET %1").arg(QString::fromUtf8(update.set))));
            EXPECT_EQ(submitted(), old) << update.what << (reviewed ? " when reviewed" : " awaiting review");
        }
    // The client's submission, as it writes its flags (also as 0 after the provider's conversion).
    for (const char* reset :
         {"[审核]='False', [通过]='False', [理由]='', [打印]='False'", "[审核]=0, [通过]=0"}) {
        ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 提交时间 = ?"), {old}));
        const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET [姓名]='张三', %1 WHERE 身份证号码='%2'")
                                        .arg(QString::fromUtf8(reset), id)));
        const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        EXPECT_GE(submitted(), before) << reset;
        EXPECT_LE(submitted(), after) << reset;
    }
}

// An older database (made before 提交时间 and 报名表) gets the columns, the trigger and the indexes from
// init-db, with its rows as they were.
TEST(RegistrationSchema, InitDbAddsTheSubmissionTimeToAnOlderDatabase) {
    admintest::OlderDatabase older;
    RegistrationFixture& fixture = older.fixture;
    const QString id = QStringLiteral("150102199003071234");
    const QVariant name = fixture.value(QStringLiteral("SELECT 姓名 FROM 考生 WHERE 身份证号码 = ?"), {id});
    const auto run = runAdmin(fixture.home().path(), {QStringLiteral("init-db")});
    ASSERT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 姓名 FROM 考生 WHERE 身份证号码 = ?"), {id}), name);
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('考生_提交', "
                                           "'考生_提交时间', '操作记录_考生')")),
              QVariant(3LL));
    EXPECT_EQ(fixture.value(
                  QStringLiteral("SELECT count(*) FROM pragma_table_info('操作记录') WHERE name = '报名表'")),
              QVariant(1LL));
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 审核 = 'False' WHERE 身份证号码 = ?"), {id}));
    EXPECT_FALSE(fixture.value(QStringLiteral("SELECT 提交时间 FROM 考生 WHERE 身份证号码 = ?"), {id})
                     .toString()
                     .isEmpty());
}

// SQL Server keeps the time the same way; there is no SQL Server here, so the script's text is checked:
// an AFTER UPDATE trigger that acts only when the update sets 审核, and only on the rows it left at 0.
TEST(RegistrationSchema, SqlServerKeepsTheSubmissionTimeByATriggerOnTheReset) {
    const QStringList statements = schema::statements(schema::tablesScript(schema::Engine::SqlServer));
    const auto trigger = std::find_if(statements.begin(), statements.end(), [](const QString& statement) {
        return statement.contains(QStringLiteral("CREATE TRIGGER dbo.考生_提交 ON dbo.考生 AFTER UPDATE"));
    });
    ASSERT_NE(trigger, statements.end());
    const QString body = trigger->simplified();
    for (const char* part : {"IF UPDATE(审核)", "SET 提交时间 = CONVERT(nvarchar(19), GETDATE(), 120)",
                             "JOIN inserted i ON i.身份证号码 = k.身份证号码", "WHERE i.审核 = 0"})
        EXPECT_TRUE(body.contains(QString::fromUtf8(part))) << part << '\n' << body.toStdString();
    EXPECT_TRUE(std::any_of(statements.begin(), statements.end(), [](const QString& statement) {
        return statement.contains(QStringLiteral("ALTER TABLE dbo.考生 ADD 提交时间 nvarchar(32)"));
    }));
}
