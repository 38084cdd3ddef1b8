#include "db/ado/Boolean.h"

#include <QByteArray>
#include <QString>

namespace ado {

namespace {

bool registerConversions() {
    QMetaType::registerConverter<Boolean, bool>([](const Boolean& b) { return b.value; });
    QMetaType::registerConverter<Boolean, int>([](const Boolean& b) { return b.value ? 1 : 0; });
    QMetaType::registerConverter<Boolean, qlonglong>([](const Boolean& b) { return b.value ? 1LL : 0LL; });
    QMetaType::registerConverter<Boolean, double>([](const Boolean& b) { return b.value ? 1.0 : 0.0; });
    QMetaType::registerConverter<Boolean, QString>(
        [](const Boolean& b) { return b.value ? QStringLiteral("True") : QStringLiteral("False"); });
    QMetaType::registerConverter<Boolean, QByteArray>(
        [](const Boolean& b) { return b.value ? QByteArray("True") : QByteArray("False"); });
    return true;
}

} // namespace

QVariant booleanVariant(bool value) {
    static const bool registered = registerConversions();
    (void)registered;
    return QVariant::fromValue(Boolean{value});
}

} // namespace ado
