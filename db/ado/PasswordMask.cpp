#include "db/ado/PasswordMask.h"

#include <QRegularExpression>

namespace ado {

QString maskPasswords(const QString& text) {
    static const QRegularExpression passwordValue(QStringLiteral("\\b(password|pwd)(\\s*=\\s*)[^;]*"),
                                                  QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(passwordValue, QStringLiteral("\\1\\2******"));
    return masked;
}

} // namespace ado
