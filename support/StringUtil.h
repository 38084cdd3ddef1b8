#pragma once

#include <QString>

// Text and list utilities.
class StringUtil {
public:
    // Removes every occurrence of dStr met by one left-to-right scan; Str receives the result.
    QString DeleteStr(QString& Str, const QString& dStr) const;
};
