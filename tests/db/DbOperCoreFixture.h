#pragma once

// The fixture shared by the DbOper tests that run once per engine: the embedded SQLite provider and
// the ODBC provider with the SQLite3 ODBC driver, both on a fresh SQLite file.

#include "db/DbOper.h"
#include "tests/common/MessageRecorder.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/TempHome.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <string>

namespace dbcore {

using namespace Qt::StringLiterals;

enum class Engine { Embedded, Odbc };

inline std::string engineName(const testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Embedded ? "Embedded" : "Odbc";
}

// A table with a column of every category the record builders treat differently.
inline constexpr char16_t peopleTable[] =
    u"create table 人员 (编号 int primary key, 姓名 nvarchar(50), 年龄 int, "
    u"生日 datetime, 在职 bit, 照片 image, 备注 ntext)";

class DbOperCoreTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        db.setStatementObserver([this](const QString& statement) { sent << statement; });
        ASSERT_TRUE(db.OpenDataBase(connectionString(), true, false)) << lastBox().toStdString();
        ASSERT_TRUE(exec(QString::fromUtf16(peopleTable)));
        sent.clear();
    }

    QString connectionString() const {
        if (GetParam() == Engine::Embedded)
            return QStringLiteral("Provider=SQLOLEDB.1;Data Source=") + home.sqliteDataSource();
        return QStringLiteral("Provider=MSDASQL.1;Driver=SQLite3;Database=") +
               home.file(QStringLiteral("Model/test.db"));
    }

    bool exec(const QString& statement) {
        ado::RecordsetPtr rs;
        return db.Query(statement, rs, true);
    }

    // The first column of the first row, or an invalid value when there is no row.
    QVariant scalar(const QString& statement) {
        const ado::RecordsetPtr rs = db.QueryR(statement, true);
        EXPECT_TRUE(rs) << statement.toStdString() << ": " << lastBox().toStdString();
        if (!rs || rs->Eof())
            return QVariant();
        return rs->Fields(0).Value();
    }

    qlonglong rowCount(const QString& table) {
        return scalar(QStringLiteral("select count(*) from ") + table).toLongLong();
    }

    // What the last box says, with its details (where a driver's failure keeps the driver's words).
    QString lastBox() const {
        return boxes.count() ? boxes.last().text + u'\n' + boxes.last().details : QString();
    }

    // Exactly one box, the error box, since the last clear.
    void expectOneErrorBox() {
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("错误信息"));
        EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Critical);
        EXPECT_EQ(boxes.last().buttons, toolkit::MsgButtons::Ok);
        EXPECT_FALSE(boxes.last().text.trimmed().isEmpty());
    }

    testsupport::TempHome home;
    testsupport::MessageRecorder boxes;
    DbOper db;
    QStringList sent; // every statement the DbOper sent, in order
};

} // namespace dbcore
