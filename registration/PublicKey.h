#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace registration {

// The personnel department's Ed25519 public key, which checks what the office signed. Its file holds
// one line: the 32 key bytes in base64. The office writes it as Model/Office.pub; the deployer copies
// it into every client's Model/.
class PublicKey {
public:
    static constexpr qsizetype Size = 32;

    // Model/Office.pub of the program folder.
    static QString path();

    // The key in a file; nullopt when the file cannot be read or holds no key.
    static std::optional<PublicKey> read(const QString& file);
    // The key written in a file's form (one line); nullopt when it is not one.
    static std::optional<PublicKey> fromText(const QString& text);
    static std::optional<PublicKey> fromBytes(const QByteArray& bytes);

    QString text() const; // the file's line, without its line end
    const QByteArray& bytes() const { return bytes_; }

    // True when `signature` is this key's Ed25519 signature of `message`.
    bool verifies(const QByteArray& message, const QByteArray& signature) const;

private:
    explicit PublicKey(QByteArray bytes) : bytes_(std::move(bytes)) {}
    QByteArray bytes_;
};

} // namespace registration
