#include "platform/HelpOrVersion.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstring>

namespace platform {

ProgramRequest programRequest(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return ProgramRequest::Help;
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0)
            return ProgramRequest::Version;
    }
    return ProgramRequest::Run;
}

QString versionText() {
    return QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                         QCoreApplication::applicationVersion());
}

bool answerHelpOrVersion(int& argc, char** argv, QString (*helpText)()) {
    const ProgramRequest request = programRequest(argc, argv);
    if (request == ProgramRequest::Run)
        return false;
    QCoreApplication core(argc, argv);
    QTextStream(stdout) << (request == ProgramRequest::Help ? helpText() : versionText());
    return true;
}

} // namespace platform
