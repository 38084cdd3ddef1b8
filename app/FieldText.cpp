#include "app/FieldText.h"

#include <QLocale>
#include <QVariant>

QString FieldText(const ado::RecordsetPtr& rs, const QString& name) {
    if (!rs)
        return QString();
    try {
        if (rs->Eof())
            return QString();
        const QVariant value = rs->Fields(name).Value();
        // The same conversion as the control binding's, so a window and its bound controls agree.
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
            return value.toString();
        }
    } catch (...) {
        return QString();
    }
}
