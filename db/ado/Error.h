#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <utility>

namespace ado {

// Every failure inside the data-access layer. Description is the engine's or driver's own message, or
// for the layer's own failures (no such field, recordset not open, no current row) a plain Chinese
// sentence. Only the ado layer throws it; the classes above catch it at their public operations.
class Error : public std::exception {
public:
    explicit Error(QString description)
        : description_(std::move(description)), what_(description_.toUtf8()) {}

    const QString& Description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString description_;
    QByteArray what_;
};

} // namespace ado
