#include "platform/HelpOrVersion.h"

#include <QCoreApplication>
#include <QTextStream>
#include <array>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

// The window toolkit's own options, which QGuiApplication and QApplication take out of the arguments
// themselves (also the X11 platform's): those that take the next argument as their value, and those
// that do not. Each may be written with one dash or two, a valued one also as "-name=value".
constexpr std::array<std::string_view, 17> ToolkitValued = {"platform",
                                                            "platformpluginpath",
                                                            "platformtheme",
                                                            "plugin",
                                                            "qwindowgeometry",
                                                            "geometry",
                                                            "qwindowtitle",
                                                            "title",
                                                            "qwindowicon",
                                                            "icon",
                                                            "session",
                                                            "display",
                                                            "name",
                                                            "visual",
                                                            "style",
                                                            "stylesheet",
                                                            "qmljsdebugger"};
constexpr std::array<std::string_view, 6> ToolkitSwitches = {"reverse", "widgetcount", "nograb",
                                                             "dograb",  "sync",        "testability"};

bool among(std::string_view name, const auto& names) {
    for (std::string_view known : names)
        if (name == known)
            return true;
    return false;
}

} // namespace

ProgramArguments programArguments(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return {ProgramRequest::Help, {}};
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0)
            return {ProgramRequest::Version, {}};
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        const bool option = word.size() > 1 && word.front() == '-';
        word.remove_prefix(word.starts_with("--") ? 2 : option ? 1 : 0);
        const std::string_view name = word.substr(0, word.find('='));
        const bool withValue = name.size() < word.size();
        if (option && among(name, ToolkitValued) && (withValue || i + 1 < argc)) {
            i += withValue ? 0 : 1;
            continue;
        }
        if (option && !withValue && among(name, ToolkitSwitches))
            continue;
        return {ProgramRequest::Usage, QString::fromLocal8Bit(argv[i])};
    }
    return {};
}

QString versionText() {
    return QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                         QCoreApplication::applicationVersion());
}

QString usageLine() {
    return QStringLiteral("用法：%1 [-h | --help] [-v | --version]").arg(QCoreApplication::applicationName());
}

std::optional<int> answerCommandLine(int& argc, char** argv, QString (*helpText)()) {
    const ProgramArguments arguments = programArguments(argc, argv);
    if (arguments.request == ProgramRequest::Run)
        return std::nullopt;
    QCoreApplication core(argc, argv);
    switch (arguments.request) {
    case ProgramRequest::Help:
        QTextStream(stdout) << helpText();
        return 0;
    case ProgramRequest::Version:
        QTextStream(stdout) << versionText();
        return 0;
    default:
        QTextStream(stderr) << QStringLiteral("%1: 未知的参数：%2\n%3\n")
                                   .arg(QCoreApplication::applicationName(), arguments.unknown, usageLine());
        return 2;
    }
}

} // namespace platform
