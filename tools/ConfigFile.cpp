#include "tools/ConfigFile.h"

#include "app/TextCipher.h"
#include "db/ado/ConnectionString.h"
#include "support/FileUtil.h"
#include "toolkit/ProgramFolder.h"
#include "toolkit/Settings.h"
#include "tools/ToolFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <array>

namespace {

const std::array<QString, 4> kLineNames = {QStringLiteral("服务器"), QStringLiteral("登录名"),
                                           QStringLiteral("密码"), QStringLiteral("数据库")};

bool printableAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    return true;
}

// The value as a connection string carries it unchanged: quoted when it holds a ";", begins with a
// quoting character or has surrounding spaces (a doubled quote inside stands for itself).
QString connectionValue(const QString& value) {
    const bool plain = !value.contains(u';') && value == value.trimmed() &&
                       !(value.startsWith(u'"') || value.startsWith(u'\'') || value.startsWith(u'{'));
    if (plain)
        return value;
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString ConfigFile::plainValue(const QString& line) {
    return ado::detail::ConnectionString::parse(QStringLiteral("v=") + line).value(QStringLiteral("v"));
}

QString ConfigFile::path() {
    return toolkit::programPath(QStringLiteral("Model/Config.ini"));
}

ConnectionConfig ConfigFile::read() {
    const QStringList lines = FileUtil().InputText(path());
    if (lines.size() != 4)
        throw ToolFailure{
            QStringLiteral("未找到配置文件（%1 应为四行），请先运行 qinglan-admin config。").arg(path())};
    const TextCipher cipher;
    const QString key = toolkit::Settings::configKey();
    std::array<QString, 4> values;
    for (int i = 0; i < 4; ++i) {
        const auto plain = cipher.UnEncrypt(lines[i], key);
        if (!plain)
            throw ToolFailure{
                QStringLiteral("配置文件 %1 的第 %2 行（%3）无法解密（ConfigKey 含有非 ASCII 字符？）。")
                    .arg(path())
                    .arg(i + 1)
                    .arg(kLineNames[i])};
        values[i] = *plain;
    }
    return ConnectionConfig{values[0], values[1], values[2], values[3]};
}

void ConfigFile::write(const ConnectionConfig& config) {
    const std::array<QString, 4> values = {config.server, config.login, config.password, config.database};
    const TextCipher cipher;
    const QString key = toolkit::Settings::configKey();
    QByteArray content;
    for (int i = 0; i < 4; ++i) {
        if (!printableAscii(values[i]))
            throw ToolFailure{
                QStringLiteral("%1只能由可打印的 ASCII 字符组成（配置文件的加密只保留这些字符）。")
                    .arg(kLineNames[i])};
        const auto line = cipher.Encrypt(connectionValue(values[i]), key);
        if (!line)
            throw ToolFailure{
                QStringLiteral("%1无法加密（超过 32767 个字符，或 ConfigKey 含有非 ASCII 字符）。")
                    .arg(kLineNames[i])};
        content += line->toLatin1() + "\r\n";
    }
    const QString file = path();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit())
        throw ToolFailure{QStringLiteral("无法写入配置文件 %1：%2").arg(file, out.errorString())};
}
