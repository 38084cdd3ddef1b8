#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariantList>

namespace testsupport {

// What TdsServer sends back for one statement, in SQL Server's tokens (TDS 7.4): a row set, a row
// count, or no count at all, as SQL Server answers under SET NOCOUNT ON.
class TdsReply {
public:
    static TdsReply uncounted();          // done, without a count of rows
    static TdsReply counted(qint64 rows); // done, `rows` rows changed
    // A row set whose columns are int, nvarchar(100) or varbinary(8000), after the type of the first
    // row's values (QString, QByteArray, else int; without rows every column is an int).
    static TdsReply table(const QStringList& columns, const QList<QVariantList>& rows);

    // The tokens; `inProcedure` ends with the done token of a statement inside a remote procedure call,
    // which the end of the call follows.
    QByteArray tokens(bool inProcedure) const;

private:
    QByteArray columnsAndRows_; // empty when no row set
    qint64 count_ = -1;         // -1: no count
};

// Little-endian numbers and SQL Server's string forms, shared by the reply and the server.
namespace tds {
void putUInt16(QByteArray& out, quint16 value);
void putUInt32(QByteArray& out, quint32 value);
void putUInt64(QByteArray& out, quint64 value);
void putUcs2(QByteArray& out, const QString& text);       // UTF-16LE, no length
void putByteString(QByteArray& out, const QString& text); // length in characters as one byte, then UTF-16LE
// The done token: `token` is 0xFD (a batch's statement), 0xFF (within a procedure) or 0xFE (a procedure);
// a count below 0 is none; `more` when more tokens follow.
QByteArray done(quint8 token, qint64 count, bool more = false);
} // namespace tds

} // namespace testsupport
