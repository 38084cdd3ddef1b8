#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// What a program wrote to its standard output or error, as text: UTF-8, with the line ends of a
// Windows console (CR LF) read as the plain line feed the programs write.
inline QString consoleText(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace testsupport
