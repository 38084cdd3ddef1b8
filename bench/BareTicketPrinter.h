#pragma once

// The bare side of bench_ticket: the candidate's ticket printed to a PDF file with the SQLite C API,
// libsodium and one QPrinter/QPainter (BareTicketPage), as a competent program would without the
// project.
#include "bench/BareTicketPage.h"
#include "bench/BareTicketRow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <optional>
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
        examDate_ = bare::parameter(db_, "考试日期");
        examTime_ = bare::parameter(db_, "考试时间");
        photo_ = QImage::fromData(scalarBlob("select 照片 from 考生 where 身份证号码 = ?"));
        return publicKey_.size() == crypto_sign_PUBLICKEYBYTES && !photo_.isNull() &&
               sqlite3_prepare_v2(
                   db_,
                   (QByteArrayLiteral("select ") + bare::TicketColumns +
                    " from 考生 join 考场 on 考生.考场编号 = 考场.编号 where 考生.身份证号码 = ?")
                       .constData(),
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
        const std::optional<bare::Ticket> ticket =
            sqlite3_step(select_) == SQLITE_ROW ? bare::ticketOfRow(select_, examDate_, examTime_, publicKey_)
                                                : std::nullopt;
        sqlite3_reset(select_);
        if (!ticket || !paintPdf(ticket->labels, ticket->code))
            return false;
        bind(update_);
        const bool updated = sqlite3_step(update_) == SQLITE_DONE;
        sqlite3_reset(update_);
        return updated;
    }

private:
    void bind(sqlite3_stmt* statement) {
        const QByteArray id = candidate_.toUtf8();
        sqlite3_bind_text(statement, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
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
