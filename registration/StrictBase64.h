#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Base64 that reads back only what it writes: a text decodes when encoding its bytes gives the same
// text again, so no two texts stand for one value (stray characters, padding or unused low bits are
// refused).
namespace registration::StrictBase64 {

QString encode(const QByteArray& bytes, QByteArray::Base64Options options = QByteArray::Base64Encoding);
std::optional<QByteArray> decode(const QString& text,
                                 QByteArray::Base64Options options = QByteArray::Base64Encoding);

} // namespace registration::StrictBase64
