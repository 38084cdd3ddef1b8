#pragma once

#include <QString>

// The MD5 digest (RFC 1321) of a text, over the low byte of each UTF-16 code unit, as 32 lower-case
// hexadecimal digits.
class Md5 {
public:
    QString MD5(const QString& sMessage) const;
};
