#pragma once

#include "tests/common/TempHome.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace testsupport {

// A fresh program folder (TempHome) whose database is the SQLite file Model/exam.db with the
// registration tables of schema/sqlite.sql, and, with Demo, the demonstration exam of
// schema/demo.sql (with NoTables: an empty database file), each script run as one batch.
// Model/Config.ini points the client at it (server "sqlite:Model/exam.db", login "demo", no password,
// database "exam"), so start-up connects. The helpers work on the file directly through the SQLite C
// API; each one that fails records a GoogleTest failure with the engine's message.
class RegistrationFixture {
public:
    enum class Data { NoTables, TablesOnly, Demo };
    using Columns = QList<QPair<QString, QVariant>>;

    explicit RegistrationFixture(Data data = Data::TablesOnly);

    TempHome& home() { return home_; }
    static QString dataSource() { return QStringLiteral("sqlite:Model/exam.db"); } // as Config.ini names it
    QString databaseFile() const { return home_.file(QStringLiteral("Model/exam.db")); }

    // Writes Model/Config.ini as qinglan-admin config does: the four values enciphered with TextCipher
    // and the ConfigKey setting, one per line.
    void writeConfig(const QString& server, const QString& login, const QString& password,
                     const QString& database);

    // Runs the SQL script in file `path` of the sources (relative to the project's folder) as one batch.
    bool executeScript(const QString& path);
    // The file `path` of the sources, relative to the project's folder.
    static QString sourceFile(const QString& path);
    // Runs one statement; `values` bind to its "?" placeholders in order (an invalid QVariant is
    // Null, a bool is 0/1, a QByteArray a blob). True when it ran.
    bool execute(const QString& sql, const QVariantList& values = {});
    // The same without recording a failure, for statements that are meant to fail; the engine's
    // message goes to *error.
    bool tryExecute(const QString& sql, const QVariantList& values = {}, QString* error = nullptr);
    // The first column of the first row: qlonglong, double, QString or QByteArray; an invalid QVariant
    // for Null or when there is no row.
    QVariant value(const QString& sql, const QVariantList& values = {});

    // The number of rows of 考生, 参数, 词典 and 考场, in this order.
    QList<qlonglong> rowCounts();

    // A 考生 row with this identity number and the given further columns, in order.
    bool addCandidate(const QString& id, const Columns& columns = {});
    // Sets the 参数 row `name` to `value`, adding it when missing.
    bool setParam(const QString& name, const QString& value);

private:
    TempHome home_;
};

} // namespace testsupport
