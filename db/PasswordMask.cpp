#include "db/PasswordMask.h"

#include <QRegularExpression>

namespace sql {

QString maskPasswords(const QString& text) {
    static const QRegularExpression passwordValue(QStringLiteral("\\b(password|pwd)(\\s*=\\s*)[^;]*"),
                                                  QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(passwordValue, QStringLiteral("\\1\\2******"));
    return masked;
}

} // namespace sql
