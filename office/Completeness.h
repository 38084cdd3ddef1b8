#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace registration {
struct ApplicationField;
}

namespace office {

// What an application lacks: each field that 字段规则 requires and that is blank (a text of spaces
// alone counts as blank, as the client's own check takes it), and the photo, which every ticket
// carries, when none is stored. One rule for the candidate shown and for the rows of the list.
class Completeness {
public:
    // The columns missing from `application` (in its order), then 照片 when `hasPhoto` is false;
    // `required` names the required fields (FieldRules::required).
    static QStringList missing(const QList<QPair<registration::ApplicationField, QString>>& application,
                               bool hasPhoto, const QStringList& required);
    // The same over the texts of the required columns as a list reads them: `values[i]` is the text of
    // `required[i]` (照片 left out of both).
    static QStringList missing(const QStringList& required, const QStringList& values, bool hasPhoto);
    // "未填：姓名、手机号码；无照片"; empty when nothing is missing.
    static QString describe(const QStringList& missing);
    // The photo's name in missing().
    static QString photo();
};

} // namespace office
