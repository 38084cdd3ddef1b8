#include "db/ado/ValueText.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace ado {

QString valueText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return QLocale::system().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return QLocale::system().toString(value.toDateTime(), QLocale::ShortFormat);
    default:
        return value.toString(); // ado::Boolean converts itself to "True"/"False"
    }
}

} // namespace ado
