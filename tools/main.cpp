// qinglan-admin: the client's configuration writer and a small back office for set-up, demonstrations
// and tests. See AdminTool::usage().
#include "tools/AdminTool.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

// The tool speaks for itself on its two streams; Qt's own notices (a missing runtime folder of the
// platform plugin, …) would only break its one-line failures.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "qinglan-admin: %s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("qinglan-admin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QINGLAN_VERSION));
    qInstallMessageHandler(quietQtMessages);
    // The tickets are drawn with the client's ticket widgets, which need a widget application; the
    // tool shows no window, so it needs no display either. The other commands need neither.
    bool drawsTickets = false;
    for (int i = 1; i < argc; ++i)
        drawsTickets = drawsTickets || std::string_view(argv[i]) == "tickets";
    if (drawsTickets && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = drawsTickets ? std::make_unique<QApplication>(argc, argv)
                                                         : std::make_unique<QCoreApplication>(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList words = QCoreApplication::arguments();
    words.removeFirst();
    return AdminTool(out, err).run(words);
}
