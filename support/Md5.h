#pragma once

#include <QString>

namespace support {

// The MD5 digest (RFC 1321) of a text, over the low byte of each UTF-16 code unit, as 32 lower-case
// hexadecimal digits. A text of characters U+0000 to U+00FF digests like its Latin-1 bytes; a
// character above U+00FF contributes only its low byte.
class Md5 {
public:
    QString MD5(const QString& sMessage) const;
};

} // namespace support
