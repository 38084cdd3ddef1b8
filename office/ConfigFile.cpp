#include "office/ConfigFile.h"

#include "db/ado/ConnectionString.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "support/FileUtil.h"
#include "support/TextCipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <optional>

namespace office {

namespace {

const std::array<QString, 4> kLineNames = {QStringLiteral("服务器"), QStringLiteral("登录名"),
                                           QStringLiteral("密码"), QStringLiteral("数据库")};

bool printableAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    return true;
}

} // namespace

QString ConfigFile::clientPath() {
    return platform::programPath(QStringLiteral("Model/Config.ini"));
}

QString ConfigFile::officePath() {
    return platform::programPath(QStringLiteral("Model/Office.ini"));
}

QString ConfigFile::officeConnectionPath() {
    const QString office = officePath();
    return QFile::exists(office) ? office : clientPath();
}

Result<ConnectionConfig> ConfigFile::read(const QString& path) {
    const QStringList lines = support::FileUtil().InputText(path);
    if (lines.size() != 4)
        return Failure{
            QStringLiteral("未找到配置文件（%1 应为四行），请先运行 qinglan-admin config。").arg(path)};
    const support::TextCipher cipher;
    const QString key = platform::Settings::configKey();
    if (!support::TextCipher::acceptsKey(key))
        return Failure{
            QStringLiteral("ConfigKey 超出了配置文件加密的范围（请只用 ASCII 字符），无法解密配置文件 %1。")
                .arg(path)};
    std::array<QString, 4> values;
    for (int i = 0; i < 4; ++i) {
        const QString where =
            QStringLiteral("配置文件 %1 的第 %2 行（%3）").arg(path).arg(i + 1).arg(kLineNames[i]);
        if (lines[i].size() > support::TextCipher::MaxTextLength)
            return Failure{where + QStringLiteral("太长（%1 个字符，最多 %2 个），不是 qinglan-admin config "
                                                  "写入的内容。")
                                       .arg(lines[i].size())
                                       .arg(support::TextCipher::MaxTextLength)};
        const auto plain = cipher.UnEncrypt(lines[i], key);
        if (!plain)
            return Failure{where + QStringLiteral("无法解密。")};
        values[i] = ado::ConnectionString::readValue(*plain);
    }
    return ConnectionConfig{values[0], values[1], values[2], values[3]};
}

Result<void> ConfigFile::write(const QString& path, const ConnectionConfig& config, Readers readers) {
    const std::array<QString, 4> values = {config.server, config.login, config.password, config.database};
    const support::TextCipher cipher;
    const QString key = platform::Settings::configKey();
    QByteArray content;
    for (int i = 0; i < 4; ++i) {
        if (!printableAscii(values[i]))
            return Failure{QStringLiteral("%1只能由可打印的 ASCII 字符组成（配置文件的加密只保留这些字符）。")
                               .arg(kLineNames[i])};
        const auto line = cipher.Encrypt(ado::ConnectionString::writeValue(values[i]), key);
        if (!line)
            return Failure{QStringLiteral("%1无法加密（超过 32767 个字符，或 ConfigKey 含有非 ASCII 字符）。")
                               .arg(kLineNames[i])};
        content += line->toLatin1() + "\r\n";
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return Failure{
            QStringLiteral("无法创建文件夹 %1（没有写入的权限？系统的程序目录须以 root 身份写入）。")
                .arg(folder)};
    // The office's secret is never in a file of wider access, not even for the moment before it is
    // written; the client's file keeps the permissions it has.
    std::optional<platform::AtomicFile::Permissions> permissions;
    if (readers == Readers::Owner)
        permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QString why;
    if (!platform::AtomicFile::writeWhole(path, content, &why, permissions))
        return Failure{QStringLiteral("无法写入配置文件 %1：%2").arg(path, why)};
    return {};
}

} // namespace office
