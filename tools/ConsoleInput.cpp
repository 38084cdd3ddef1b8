#include "tools/ConsoleInput.h"

#include "platform/ConsoleEcho.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace console {

std::optional<QString> readSecretLine(const QString& prompt) {
    std::string line;
    {
        const platform::ConsoleEchoOff echoOff;
        if (echoOff.console()) {
            std::fputs(prompt.toLocal8Bit().constData(), stderr);
            std::fflush(stderr);
        }
        const bool read = std::getline(std::cin, line) || std::cin.eof();
        if (echoOff.console())
            std::fputs("\n", stderr); // the Enter that ended the line was not echoed either
        if (!read)
            return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

} // namespace console
