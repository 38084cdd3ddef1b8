#include "registration/StrictBase64.h"

namespace registration::StrictBase64 {

QString encode(const QByteArray& bytes, QByteArray::Base64Options options) {
    return QString::fromLatin1(bytes.toBase64(options));
}

std::optional<QByteArray> decode(const QString& text, QByteArray::Base64Options options) {
    for (const QChar c : text)
        if (c.unicode() > 0x7f)
            return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), options | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || encode(decoded.decoded, options) != text)
        return std::nullopt;
    return decoded.decoded;
}

} // namespace registration::StrictBase64
