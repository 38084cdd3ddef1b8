#include "db/ado/Parameter.h"

#include "db/ado/Boolean.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <limits>

namespace ado::detail {

Parameter Parameter::from(const QVariant& value) {
    Parameter p;
    if (!value.isValid() || value.isNull())
        return p;
    if (value.metaType() == QMetaType::fromType<Boolean>()) {
        p.kind = Kind::Boolean;
        p.integer = value.value<Boolean>().value ? 1 : 0;
        return p;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        p.kind = Kind::Boolean;
        p.integer = value.toBool() ? 1 : 0;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        p.kind = Kind::Integer;
        p.integer = value.toLongLong();
        break;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        if (value.toULongLong() <= static_cast<qulonglong>(std::numeric_limits<qint64>::max())) {
            p.kind = Kind::Integer;
            p.integer = value.toLongLong();
        } else {
            p.kind = Kind::Text;
            p.text = value.toString();
        }
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        p.kind = Kind::Real;
        p.real = value.toDouble();
        break;
    case QMetaType::QByteArray:
        p.kind = Kind::Binary;
        p.binary = value.toByteArray();
        break;
    case QMetaType::QDateTime:
        p.kind = Kind::Text;
        p.text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    case QMetaType::QDate:
        p.kind = Kind::Text;
        p.text = value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case QMetaType::QTime:
        p.kind = Kind::Text;
        p.text = value.toTime().toString(QStringLiteral("HH:mm:ss"));
        break;
    default:
        p.kind = Kind::Text;
        p.text = value.toString();
        break;
    }
    return p;
}

} // namespace ado::detail
