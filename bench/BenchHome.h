#pragma once

// A fresh program folder (QINGLAN_HOME) with Model/Temp and the embedded database Model/bench.db, open
// both through the bare SQLite C API (the reference) and through DbOper as the client opens it. The
// bare engine makes the file, the client opens only an existing one; `engineSql`, when given, runs on
// the engine before DbOper opens the file.
#include "db/DbOper.h"

#include <QDir>
#include <QTemporaryDir>
#include <sqlite3.h>

class BenchHome {
public:
    explicit BenchHome(const char* engineSql = nullptr) {
        qputenv("QINGLAN_HOME", home_.path().toUtf8());
        QDir(home_.path()).mkpath(QStringLiteral("Model/Temp"));
        sqlite3_open(path(QStringLiteral("Model/bench.db")).toUtf8().constData(), &engine_);
        sqlite3_busy_timeout(engine_, 5000);
        if (engineSql)
            sqlite3_exec(engine_, engineSql, nullptr, nullptr, nullptr);
        opened_ = db_.OpenDataBaseSqlServer(QStringLiteral("sqlite:Model/bench.db"), QString(), QString(),
                                            QString(), false);
    }
    ~BenchHome() { sqlite3_close(engine_); }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    bool opened() const { return opened_; }
    DbOper& db() { return db_; }
    sqlite3* engine() { return engine_; }
    QString path(const QString& name) const { return QDir(home_.path()).filePath(name); }

private:
    QTemporaryDir home_;
    sqlite3* engine_ = nullptr;
    DbOper db_;
    bool opened_ = false;
};
