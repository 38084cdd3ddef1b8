#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <utility>

namespace ado {

// Every failure inside the data-access layer. Description is the engine's or driver's own message, or
// for the layer's own failures (no such field, recordset not open, no current row) a plain Chinese
// sentence. An engine's failure also carries the engine's codes: the SQLSTATE and native error code of
// the first ODBC diagnostic record, or SQLite's extended result code (as the native code, without a
// SQLSTATE). The layer's own failures carry neither. Only the ado layer throws it; the classes above
// catch it at their public operations.
class Error : public std::exception {
public:
    explicit Error(QString description, QString sqlState = {}, int nativeError = 0)
        : description_(std::move(description)), sqlState_(std::move(sqlState)), nativeError_(nativeError),
          what_(description_.toUtf8()) {}

    const QString& Description() const noexcept { return description_; }
    const QString& SqlState() const noexcept { return sqlState_; } // five characters, or empty
    int NativeError() const noexcept { return nativeError_; }      // 0 when the engine gave none
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString description_;
    QString sqlState_;
    int nativeError_ = 0;
    QByteArray what_;
};

} // namespace ado
