#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace ado::detail {

// A bound parameter reduced to the kinds that every engine binds: Null, a 64-bit integer, a double,
// a boolean, a text or a byte string. Dates and times become their ISO text ("yyyy-MM-dd HH:mm:ss").
struct Parameter {
    enum class Kind { Null, Integer, Real, Boolean, Text, Binary };

    static Parameter from(const QVariant& value);

    Kind kind = Kind::Null;
    qint64 integer = 0; // Integer, and Boolean as 0 / 1
    double real = 0.0;
    QString text;
    QByteArray binary;
};

} // namespace ado::detail
