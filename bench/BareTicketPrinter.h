#pragma once

// The bare side of bench_ticket: the candidate's ticket printed to a PDF file with the SQLite C API,
// libsodium and one QPrinter/QPainter (BareTicketPage), as a competent program would without the
// project.
#include "bench/BareTicketPage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <sodium.h>
#include <sqlite3.h>

// The bare program's statements and what it keeps between prints.
class BarePrinter {
public:
    explicit BarePrinter(QString candidate) : candidate_(std::move(candidate)) {}
    BarePrinter(const BarePrinter&) = delete;
    BarePrinter& operator=(const BarePrinter&) = delete;

    // Opens the database of the program folder `home` and reads what every print uses; false on failure.
    bool open(const QString& home) {
        home_ = home;
        if (sqlite3_open_v2(QDir(home).filePath(QStringLiteral("Model/exam.db")).toUtf8().constData(), &db_,
                            SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sodium_init() < 0)
            return false;
        sqlite3_busy_timeout(db_, 5000);
        QFile keyFile(QDir(home).filePath(QStringLiteral("Model/Office.pub")));
        if (!keyFile.open(QIODevice::ReadOnly))
            return false;
        publicKey_ = QByteArray::fromBase64(keyFile.readAll().trimmed());
        examDate_ = parameter("考试日期");
        examTime_ = parameter("考试时间");
        photo_ = QImage::fromData(scalarBlob("select 照片 from 考生 where 身份证号码 = ?"));
        return publicKey_.size() == crypto_sign_PUBLICKEYBYTES && !photo_.isNull() &&
               sqlite3_prepare_v2(
                   db_,
                   "select 考生.姓名, 考生.身份证号码, 考生.性别, 考生.民族, 考生.试卷语言, "
                   "考生.应聘岗位, 考生.座位号, 考场.考场号, 考场.地点, 考生.照片, 考生.签名 "
                   "from 考生 join 考场 on 考生.考场编号 = 考场.编号 where 考生.身份证号码 = ?",
                   -1, &select_, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(db_, "update 考生 set 打印 = 1 where 身份证号码 = ?", -1, &update_,
                                  nullptr) == SQLITE_OK;
    }
    ~BarePrinter() {
        sqlite3_finalize(select_);
        sqlite3_finalize(update_);
        sqlite3_close(db_);
    }

    // One print to `home`/bare.pdf: the row, the signature's check, the page, the 打印 update; false when
    // a step fails or the signature does not verify.
    bool print() {
        bind(select_);
        if (sqlite3_step(select_) != SQLITE_ROW)
            return false;
        QStringList row;
        for (int column = 0; column < 9; ++column)
            row << text(select_, column);
        const auto* photo = static_cast<const unsigned char*>(sqlite3_column_blob(select_, 9));
        unsigned char digest[crypto_hash_sha256_BYTES];
        crypto_hash_sha256(digest, photo, sqlite3_uint64(sqlite3_column_bytes(select_, 9)));
        const QByteArray payload =
            QJsonDocument(
                QJsonArray{1, examDate_, row[1], row[0], row[2], row[3], row[4], row[5], row[7], row[6],
                           QString::fromLatin1(
                               QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex())})
                .toJson(QJsonDocument::Compact);
        const QString stored = text(select_, 10);
        const QByteArray signature = QByteArray::fromBase64(stored.mid(stored.indexOf(u':') + 1).toLatin1());
        sqlite3_reset(select_);
        if (signature.size() != crypto_sign_BYTES ||
            crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                        reinterpret_cast<const unsigned char*>(payload.constData()),
                                        sqlite3_uint64(payload.size()),
                                        reinterpret_cast<const unsigned char*>(publicKey_.constData())) != 0)
            return false;
        constexpr auto url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
        const QString code = QStringLiteral("QL1.%1.%2")
                                 .arg(QString::fromLatin1(payload.toBase64(url)),
                                      QString::fromLatin1(signature.toBase64(url)));
        const QStringList labels = {BareTicketPage::number(row[7], row[6]),
                                    row[0],
                                    row[1],
                                    row[2],
                                    row[3],
                                    row[4],
                                    row[5],
                                    examDate_,
                                    examTime_,
                                    row[8],
                                    row[7] + QStringLiteral("号考场"),
                                    row[6] + QStringLiteral("号座位")};
        if (!paintPdf(labels, code))
            return false;
        bind(update_);
        const bool updated = sqlite3_step(update_) == SQLITE_DONE;
        sqlite3_reset(update_);
        return updated;
    }

private:
    static QString text(sqlite3_stmt* statement, int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    }
    void bind(sqlite3_stmt* statement) {
        const QByteArray id = candidate_.toUtf8();
        sqlite3_bind_text(statement, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
    }
    QString parameter(const char* name) {
        sqlite3_stmt* statement = nullptr;
        QString value;
        if (sqlite3_prepare_v2(db_, "select 值 from 参数 where 名称 = ?", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = text(statement, 0);
        sqlite3_finalize(statement);
        return value;
    }
    QByteArray scalarBlob(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        QByteArray value;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK) {
            bind(statement);
            if (sqlite3_step(statement) == SQLITE_ROW)
                value = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                                   sqlite3_column_bytes(statement, 0));
        }
        sqlite3_finalize(statement);
        return value;
    }

    bool paintPdf(const QStringList& labels, const QString& code) {
        QPrinter printer;
        BareTicketPage::setUp(printer, QDir(home_).filePath(QStringLiteral("bare.pdf")));
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        page_.paint(painter, labels, code, photo_);
        return painter.end();
    }

    QString candidate_;
    QString home_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
    QByteArray publicKey_;
    QString examDate_;
    QString examTime_;
    QImage photo_;
    BareTicketPage page_;
};
