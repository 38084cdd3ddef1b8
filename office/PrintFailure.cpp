/*
 * Words a failed print's message by the kind of target.
 */
#include "office/PrintFailure.h"

#include <QDir>

namespace office {

QString printFailure(const QString& document, const QString& target, const QString& error) {
    const QString pdf = QStringLiteral("pdf:");
    // All values go into one arg call, so a "%1" in a path is not replaced.
    if (target.startsWith(pdf))
        return QStringLiteral("无法写入%1文件 %2：%3")
            .arg(document, QDir::toNativeSeparators(target.mid(pdf.size())), error);
    return QStringLiteral("打印%1失败：%2").arg(document, error);
}

} // namespace office
