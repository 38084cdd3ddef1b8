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
// SQLSTATE). The layer's own failures carry neither. A driver failure that the layer recognises (a
// time-out, a lock not granted, a server that stopped answering) also carries its explanation in the
// program's words. Only the ado layer throws it; the classes above catch it at their public operations.
class Error : public std::exception {
public:
    explicit Error(QString description, QString sqlState = {}, int nativeError = 0)
        : description_(std::move(description)), driverText_(description_), sqlState_(std::move(sqlState)),
          nativeError_(nativeError), what_(description_.toUtf8()) {}

    // The driver's failure with the layer's explanation of it: Description is then the explanation, a
    // line end and the driver's text; the codes are the driver's.
    static Error explained(const QString& explanation, const Error& driverFailure) {
        Error error(explanation + u'\n' + driverFailure.driverText_, driverFailure.sqlState_,
                    driverFailure.nativeError_);
        error.explanation_ = explanation;
        error.driverText_ = driverFailure.driverText_;
        return error;
    }

    const QString& Description() const noexcept { return description_; }
    const QString& Explanation() const noexcept { return explanation_; } // empty unless explained
    const QString& DriverText() const noexcept { return driverText_; }   // Description without it
    const QString& SqlState() const noexcept { return sqlState_; }       // five characters, or empty
    int NativeError() const noexcept { return nativeError_; }            // 0 when the engine gave none
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString description_;
    QString explanation_;
    QString driverText_;
    QString sqlState_;
    int nativeError_ = 0;
    QByteArray what_;
};

} // namespace ado
