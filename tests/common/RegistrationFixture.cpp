#include "tests/common/RegistrationFixture.h"

#include "platform/Settings.h"
#include "support/TextCipher.h"

#include <QFile>

#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace testsupport {
namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Database openDatabase(const QString& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        ADD_FAILURE() << "cannot open " << file.toStdString() << ": " << sqlite3_errmsg(db);
    sqlite3_busy_timeout(db, 5000);
    return Database(db);
}

void bind(sqlite3_stmt* statement, int position, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(statement, position);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        sqlite3_bind_int64(statement, position, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(statement, position, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(statement, position, bytes.constData(), sqlite3_uint64(bytes.size()),
                            SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text64(statement, position, text.constData(), sqlite3_uint64(text.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

QVariant column(sqlite3_stmt* statement) {
    switch (sqlite3_column_type(statement, 0)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, 0));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, 0);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                 sqlite3_column_bytes(statement, 0));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                          sqlite3_column_bytes(statement, 0));
    default:
        return QVariant();
    }
}

// Prepares `sql` with its values bound; null (after recording the failure) when it does not compile.
Statement prepare(sqlite3* db, const QString& sql, const QVariantList& values) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in: " << sql.toStdString();
        return nullptr;
    }
    for (int i = 0; i < values.size(); ++i)
        bind(statement, i + 1, values[i]);
    return Statement(statement);
}

// Runs the script in file `path` as one batch.
bool runScript(sqlite3* db, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return false;
    }
    char* error = nullptr;
    const bool ran = sqlite3_exec(db, file.readAll().constData(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ran)
        ADD_FAILURE() << (error ? error : "no message") << " in " << path.toStdString();
    sqlite3_free(error);
    return ran;
}

// Runs the script schema/`name` of the sources (the programs carry the same files as resources).
void runSchemaScript(sqlite3* db, const char* name) {
    runScript(db, RegistrationFixture::sourceFile(QStringLiteral("schema/") + QString::fromLatin1(name)));
}

} // namespace

RegistrationFixture::RegistrationFixture(Data data) {
    writeConfig(dataSource(), QStringLiteral("demo"), QString(), QStringLiteral("exam"));
    const Database db = openDatabase(databaseFile());
    if (data == Data::NoTables)
        return;
    runSchemaScript(db.get(), "sqlite.sql");
    if (data == Data::Demo)
        runSchemaScript(db.get(), "demo.sql");
}

void RegistrationFixture::writeConfig(const QString& server, const QString& login, const QString& password,
                                      const QString& database) {
    QByteArray content;
    for (const QString& value : {server, login, password, database}) {
        const auto line = support::TextCipher().Encrypt(value, platform::Settings::configKey());
        if (!line)
            ADD_FAILURE() << "cannot encipher " << value.toStdString();
        content += line.value_or(QString()).toLatin1() + "\r\n";
    }
    QFile file(home_.file(QStringLiteral("Model/Config.ini")));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        ADD_FAILURE() << "cannot write " << file.fileName().toStdString();
}

bool RegistrationFixture::executeScript(const QString& path) {
    return runScript(openDatabase(databaseFile()).get(), sourceFile(path));
}

QString RegistrationFixture::sourceFile(const QString& path) {
    return QStringLiteral(QINGLAN_SOURCE_DIR "/") + path;
}

bool RegistrationFixture::execute(const QString& sql, const QVariantList& values) {
    QString error;
    if (tryExecute(sql, values, &error))
        return true;
    ADD_FAILURE() << error.toStdString() << " in: " << sql.toStdString();
    return false;
}

bool RegistrationFixture::tryExecute(const QString& sql, const QVariantList& values, QString* error) {
    const Database db = openDatabase(databaseFile());
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), sql.toUtf8().constData(), -1, &raw, nullptr);
    const Statement statement(raw);
    if (rc == SQLITE_OK) {
        for (int i = 0; i < values.size(); ++i)
            bind(raw, i + 1, values[i]);
        do
            rc = sqlite3_step(raw);
        while (rc == SQLITE_ROW);
    }
    if (rc == SQLITE_DONE)
        return true;
    if (error)
        *error = QString::fromUtf8(sqlite3_errmsg(db.get()));
    return false;
}

QVariant RegistrationFixture::value(const QString& sql, const QVariantList& values) {
    const Database db = openDatabase(databaseFile());
    const Statement statement = prepare(db.get(), sql, values);
    if (!statement)
        return QVariant();
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW)
        return column(statement.get());
    if (rc != SQLITE_DONE)
        ADD_FAILURE() << sqlite3_errmsg(db.get()) << " in: " << sql.toStdString();
    return QVariant();
}

QList<qlonglong> RegistrationFixture::rowCounts() {
    QList<qlonglong> counts;
    for (const char* table : {"考生", "参数", "词典", "考场"})
        counts << value(QStringLiteral("SELECT count(*) FROM ") + QString::fromUtf8(table)).toLongLong();
    return counts;
}

bool RegistrationFixture::addCandidate(const QString& id, const Columns& columns) {
    QString names = QStringLiteral("身份证号码");
    QString marks = QStringLiteral("?");
    QVariantList values{id};
    for (const auto& [name, value] : columns) {
        names += QStringLiteral(", [%1]").arg(name);
        marks += QStringLiteral(", ?");
        values.append(value);
    }
    return execute(QStringLiteral("INSERT INTO 考生 (%1) VALUES (%2)").arg(names, marks), values);
}

bool RegistrationFixture::setParam(const QString& name, const QString& value) {
    return execute(QStringLiteral("INSERT INTO 参数 (名称, 值) VALUES (?, ?) "
                                  "ON CONFLICT (名称) DO UPDATE SET 值 = excluded.值"),
                   {name, value});
}

} // namespace testsupport
