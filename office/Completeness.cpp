#include "office/Completeness.h"

#include "registration/ApplicationForm.h"

namespace office {

QString Completeness::photo() {
    return QStringLiteral("照片");
}

QStringList Completeness::missing(const QList<QPair<registration::ApplicationField, QString>>& application,
                                  bool hasPhoto, const QStringList& required) {
    QStringList columns, values;
    for (const auto& [field, value] : application)
        if (required.contains(field.column)) {
            columns << field.column;
            values << value;
        }
    return missing(columns, values, hasPhoto);
}

QStringList Completeness::missing(const QStringList& required, const QStringList& values, bool hasPhoto) {
    QStringList blank;
    for (qsizetype i = 0; i < required.size(); ++i)
        if (required[i] != photo() && values.value(i).trimmed().isEmpty())
            blank << required[i];
    if (!hasPhoto)
        blank << photo();
    return blank;
}

QString Completeness::describe(const QStringList& missing) {
    QStringList fields = missing;
    const bool noPhoto = fields.removeAll(photo()) > 0;
    QStringList parts;
    if (!fields.isEmpty())
        parts << QStringLiteral("未填：") + fields.join(u'、');
    if (noPhoto)
        parts << QStringLiteral("无照片");
    return parts.join(QStringLiteral("；"));
}

} // namespace office
