// qinglan-admin: the client's configuration writer and a small back office for set-up, demonstrations
// and tests. See AdminTool::usage().
#include "tools/AdminTool.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("qinglan-admin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QINGLAN_VERSION));
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList words = QCoreApplication::arguments();
    words.removeFirst();
    return AdminTool(out, err).run(words);
}
