#include "office/SigningKey.h"

#include "platform/AtomicFile.h"
#include "platform/FileSync.h"
#include "platform/Settings.h"
#include "registration/StrictBase64.h"

#include <QFile>
#include <QFileInfo>
#include <sodium.h>

namespace office {

namespace {

unsigned char* bytes(QByteArray& array) {
    return reinterpret_cast<unsigned char*>(array.data());
}

Failure cannotWrite(const QString& file, const QString& why) {
    return Failure{QStringLiteral("无法写入 %1：%2").arg(file, why)};
}

} // namespace

SigningKey::~SigningKey() {
    if (!secret_.isEmpty())
        sodium_memzero(secret_.data(), size_t(secret_.size()));
}

Result<registration::PublicKey> SigningKey::generate(const QString& secretFile, const QString& publicFile) {
    if (sodium_init() < 0)
        return Failure{QStringLiteral("密码库初始化失败，未生成密钥。")};
    if (QFileInfo::exists(secretFile))
        return Failure{QStringLiteral("%1 已存在，未覆盖。换一个文件名，或先移走旧密钥。").arg(secretFile)};
    QByteArray publicBytes(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized);
    QByteArray secret(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized);
    crypto_sign_keypair(bytes(publicBytes), bytes(secret));
    const SigningKey key(secret); // zeroes its copy when it goes
    sodium_memzero(secret.data(), size_t(secret.size()));

    // NewOnly creates the file with O_EXCL, with the permissions given from the start.
    QFile out(secretFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return cannotWrite(secretFile, out.errorString());
    QByteArray line = registration::StrictBase64::encode(key.secret_).toLatin1() + '\n';
    // Each step is checked, down to the disk: a key whose file lost bytes could never be read.
    const std::optional<QString> unwritten = out.write(line) == line.size()
                                                 ? platform::confirmWritten(out, line.size())
                                                 : std::optional<QString>(out.errorString());
    sodium_memzero(line.data(), size_t(line.size()));
    out.close();
    if (unwritten) {
        out.remove();
        return cannotWrite(secretFile, *unwritten);
    }

    const registration::PublicKey publicKey = *registration::PublicKey::fromBytes(publicBytes);
    QString why;
    if (!platform::AtomicFile::writeWhole(publicFile, publicKey.text().toLatin1() + '\n', &why)) {
        QFile::remove(secretFile); // a secret key without its public key is of no use
        return cannotWrite(publicFile, why);
    }
    return publicKey;
}

Result<SigningKey> SigningKey::read(const QString& file) {
    if (file.isEmpty())
        return Failure{QStringLiteral("没有指定签名密钥：请用 --key 文件 或设置 QINGLAN_OFFICE_KEY。")};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("无法读取签名密钥 %1：%2").arg(file, in.errorString())};
    QByteArray content = in.read(4096);
    std::optional<QByteArray> secret =
        registration::StrictBase64::decode(QString::fromLatin1(content).trimmed());
    sodium_memzero(content.data(), size_t(content.size()));
    if (!secret || secret->size() != crypto_sign_SECRETKEYBYTES) {
        if (secret)
            sodium_memzero(secret->data(), size_t(secret->size()));
        return Failure{QStringLiteral("%1 不是后台的签名密钥文件。").arg(file)};
    }
    const SigningKey key(*secret);
    sodium_memzero(secret->data(), size_t(secret->size()));
    if (Result<void> sound = key.checkWhole(file); !sound)
        return sound.failure();
    return key;
}

Result<void> SigningKey::checkWhole(const QString& file) const {
    if (sodium_init() < 0)
        return Failure{QStringLiteral("密码库初始化失败，不能用签名密钥 %1 签名。").arg(file)};
    // The file holds the seed and the public key; the signing uses both. A seed that is damaged (or
    // zero, a key anyone can compute) still signs, but with a signature that never verifies.
    const auto* seed = reinterpret_cast<const unsigned char*>(secret_.constData());
    QByteArray derivedPublic(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized);
    QByteArray derivedSecret(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized);
    crypto_sign_seed_keypair(bytes(derivedPublic), bytes(derivedSecret), seed);
    sodium_memzero(derivedSecret.data(), size_t(derivedSecret.size()));
    const QByteArray storedPublic = secret_.mid(crypto_sign_SEEDBYTES);
    const QByteArray probe = QByteArrayLiteral("qinglan signing key check");
    const registration::PublicKey derived = *registration::PublicKey::fromBytes(derivedPublic);
    if (sodium_is_zero(seed, crypto_sign_SEEDBYTES) || derivedPublic != storedPublic ||
        !derived.verifies(probe, sign(probe)))
        return Failure{
            QStringLiteral(
                "签名密钥已损坏：%1（私钥为零或与其中的公钥不符），不能用它签名；请换用完好的密钥文件。")
                .arg(file)};
    const QString publicFile = registration::PublicKey::path();
    if (const std::optional<registration::PublicKey> installed = registration::PublicKey::read(publicFile);
        installed && installed->bytes() != derivedPublic)
        return Failure{QStringLiteral("签名密钥 %1 与 %2 不是一对，不能用它签名。").arg(file, publicFile)};
    return {};
}

QString SigningKey::settingFile() {
    return platform::Settings::value("QINGLAN_OFFICE_KEY", QStringLiteral("OfficeKey"), QString());
}

QByteArray SigningKey::sign(const QByteArray& message) const {
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(bytes(signature), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char*>(secret_.constData()));
    return signature;
}

registration::PublicKey SigningKey::publicKey() const {
    QByteArray publicBytes(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized);
    crypto_sign_ed25519_sk_to_pk(bytes(publicBytes),
                                 reinterpret_cast<const unsigned char*>(secret_.constData()));
    return *registration::PublicKey::fromBytes(publicBytes);
}

} // namespace office
