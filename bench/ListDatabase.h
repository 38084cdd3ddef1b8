#pragma once

// The benchmark databases of the reviewer's list: an embedded registration database of N candidates
// (10,000, 100,000, 1,000,000), made once by the schema's own scripts and the SQLite C API and kept in
// QINGLAN_BENCH_DATA (the temporary folder's "qinglan-bench" by default) for the next run. Every fifth
// candidate has only an account; the others have submitted, over four posts; a third of those are
// reviewed (each with his line in the audit table), two of three of them passed, and every fourth
// passed one seated. 2,000 submitted candidates, spread over the list, have a 90 KB bitmap photo (one
// inch at 150 dpi). The folder is the program folder (QINGLAN_HOME) of every database in it:
// Model/list-N.db.
#include "office/Database.h"
#include "office/RegistrationSchema.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <memory>
#include <sqlite3.h>

namespace benchlist {

constexpr int Photos = 2000;
inline const char* const Posts[] = {"综合管理", "财务会计", "信息技术", "法律事务"};

inline QString dataFolder() {
    const QString set = qEnvironmentVariable("QINGLAN_BENCH_DATA");
    return set.isEmpty() ? QDir::temp().filePath(QStringLiteral("qinglan-bench")) : set;
}

// The identity number of candidate i (18 characters, in the order of i).
inline QByteArray idOf(int i) {
    return QStringLiteral("15010219%1").arg(i, 10, 10, QLatin1Char('0')).toUtf8();
}

inline QByteArray photoBytes() {
    QImage image(150, 200, QImage::Format_RGB888);
    quint32 noise = 11;
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width() * 3; ++x) {
            noise = noise * 1664525u + 1013904223u;
            line[x] = uchar((x + y) / 4 + (noise >> 29));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Whether candidate i is one with a photo.
inline bool hasPhoto(int i, int rows) {
    const int every = std::max(1, rows / Photos);
    return i % 5 != 0 && (i / 5) % every == 0 && i / 5 / every < Photos;
}

class ListDatabase {
public:
    explicit ListDatabase(int rows) : rows_(rows) {
        qputenv("QINGLAN_HOME", dataFolder().toUtf8());
        QDir(dataFolder()).mkpath(QStringLiteral("Model"));
        const QString pristine = QDir(dataFolder()).filePath(QStringLiteral("Model/list-%1.db").arg(rows));
        if (!QFile::exists(pristine))
            make(pristine);
        // Each run decides on a fresh copy, so that every run starts from the same list.
        name_ = QStringLiteral("Model/list-%1-run.db").arg(rows);
        path_ = QDir(dataFolder()).filePath(name_);
        for (const char* end : {"", "-wal", "-shm"})
            QFile::remove(path_ + QLatin1String(end));
        if (!QFile::copy(pristine, path_))
            qFatal("cannot copy %s", qPrintable(pristine));
    }

    ~ListDatabase() {
        for (const char* end : {"", "-wal", "-shm"})
            QFile::remove(path_ + QLatin1String(end));
    }
    ListDatabase(const ListDatabase&) = delete;
    ListDatabase& operator=(const ListDatabase&) = delete;

    int rows() const { return rows_; }
    QString path() const { return path_; }

    // A new connection of the office to it.
    std::unique_ptr<office::Database> open() const {
        auto opened = office::Database::open(
            {QStringLiteral("sqlite:") + name_, QStringLiteral("bench"), QString(), QStringLiteral("exam")});
        if (!opened)
            qFatal("%s", qPrintable(opened.message()));
        return std::move(opened).value();
    }

private:
    void make(const QString& pristine) {
        const QString partial = pristine + QStringLiteral(".partial");
        QFile::remove(partial);
        sqlite3* engine = nullptr;
        sqlite3_open(partial.toUtf8().constData(), &engine);
        sqlite3_close(engine);
        {
            auto opened =
                office::Database::open({QStringLiteral("sqlite:") + partial, QStringLiteral("bench"),
                                        QString(), QStringLiteral("exam")});
            if (!opened)
                qFatal("%s", qPrintable(opened.message()));
            if (auto made = office::RegistrationSchema::createTables((*opened)->connection()); !made)
                qFatal("%s", qPrintable(made.message()));
        }
        sqlite3_open(partial.toUtf8().constData(), &engine);
        sqlite3_exec(engine, "begin", nullptr, nullptr, nullptr);
        for (int p = 0; p < 4; ++p)
            sqlite3_exec(engine,
                         QStringLiteral("insert into 词典 (字段, 值, 编号) values ('应聘岗位', '%1', %2)")
                             .arg(QString::fromUtf8(Posts[p]))
                             .arg(p)
                             .toUtf8()
                             .constData(),
                         nullptr, nullptr, nullptr);
        for (int room = 1; room <= rows_ / 1000 + 1; ++room)
            sqlite3_exec(engine,
                         QStringLiteral(
                             "insert into 考场 (编号, 考场号, 地点, 座位数) values (%1, %1, '一号楼', 1000)")
                             .arg(room)
                             .toUtf8()
                             .constData(),
                         nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(
            engine,
            "insert into 考生 (身份证号码, 姓名, 性别, 应聘岗位, 试卷语言, 毕业院校, 照片, 审核, 通过, "
            "考场编号, 座位号) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            -1, &insert, nullptr);
        const QByteArray photo = photoBytes();
        for (int i = 0; i < rows_; ++i) {
            const QByteArray id = idOf(i);
            const QByteArray name = QStringLiteral("考生%1").arg(i).toUtf8();
            const bool submitted = i % 5 != 0;
            const bool reviewed = submitted && i % 3 == 0;
            const bool passed = reviewed && i % 2 == 0;
            sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            if (submitted) {
                sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 3, "男", -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, 4, Posts[i % 4], -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, 5, "汉语", -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, 6, "青岚大学", -1, SQLITE_STATIC);
            } else {
                for (int c = 2; c <= 6; ++c)
                    sqlite3_bind_null(insert, c);
            }
            if (hasPhoto(i, rows_))
                sqlite3_bind_blob64(insert, 7, photo.constData(), sqlite3_uint64(photo.size()),
                                    SQLITE_STATIC);
            else
                sqlite3_bind_null(insert, 7);
            sqlite3_bind_int(insert, 8, reviewed);
            sqlite3_bind_int(insert, 9, passed);
            if (passed && i % 4 == 0) {
                sqlite3_bind_int(insert, 10, 1 + i / 1000);
                sqlite3_bind_int(insert, 11, 1 + i % 1000);
            } else {
                sqlite3_bind_null(insert, 10);
                sqlite3_bind_null(insert, 11);
            }
            if (sqlite3_step(insert) != SQLITE_DONE)
                qFatal("%s", sqlite3_errmsg(engine));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        // Each review left its line in the audit table, as the office writes it.
        sqlite3_exec(
            engine,
            "insert into 操作记录 (时间, 登录名, 系统用户, 操作, 考生, 旧值, 新值) select '2026-12-01 "
            "09:00:00', 'bench', 'bench', '审核', 身份证号码, '待审核', case when 通过 = 1 then '通过' else "
            "'未通过' end from 考生 where 审核 = 1 order by 身份证号码",
            nullptr, nullptr, nullptr);
        sqlite3_exec(engine, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(engine);
        QFile::rename(partial, pristine);
    }

    int rows_;
    QString name_;
    QString path_;
};

} // namespace benchlist
