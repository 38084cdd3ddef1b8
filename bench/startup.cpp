// Start-up: from starting a process to the login window painted (the ending is not timed), against a minimal
// Qt program that shows a dialog with three line edits, measured in the same run. Both run as child processes
// of this program (the same executable, so the same libraries are loaded), on Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise; each child ends as soon as its window has been painted. The login child
// starts exactly as the client does: start-up with Model/Config.ini, the embedded demonstration database made
// by qinglan-admin, then the login window.

#include "DemoHome.h"
#include "RatioReporter.h"
#include "app/frmLogin.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

// After the watched window's first paint, writes one line to standard output (the parent stops its
// clock there) and ends the application.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, qApp, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};

int showLogin(int argc, char** argv) {
    QApplication app(argc, argv);
    frmLogin login;
    if (!login.Load())
        return 1;
    FirstPaint painted(&login);
    login.show();
    return app.exec();
}

int showDialog(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    for (int i = 0; i < 3; ++i)
        layout->addWidget(new QLineEdit(&dialog));
    FirstPaint painted(&dialog);
    dialog.show();
    return app.exec();
}

DemoHome& demoHome() {
    static DemoHome home;
    return home;
}

void startChild(benchmark::State& state, const char* mode) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QINGLAN_HOME"), demoHome().dir.path());
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString self = QCoreApplication::applicationFilePath();
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        child.start(self, {QString::fromLatin1(mode)});
        child.waitForStarted(30000);
        while (!child.canReadLine() && child.waitForReadyRead(30000)) {
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9); // the ending is not timed
        if (!child.readLine().startsWith("painted") || !child.waitForFinished(30000) ||
            child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            state.SkipWithError("the child did not show its window");
            return;
        }
    }
}

void BM_LoginWindow(benchmark::State& state) {
    if (!demoHome().ready) {
        state.SkipWithError("qinglan-admin did not make the demonstration database");
        return;
    }
    startChild(state, "--show-login");
}

void BM_MinimalDialog(benchmark::State& state) {
    startChild(state, "--show-dialog");
}

BENCHMARK(BM_LoginWindow)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalDialog)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--show-login") == 0)
        return showLogin(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--show-dialog") == 0)
        return showDialog(argc, argv);
    QCoreApplication app(argc, argv);
    return runWithRatios(argc, argv, [](const RatioReporter& reporter) {
        const double ratio = reporter.ratio("BM_LoginWindow/iterations:40/manual_time",
                                            "BM_MinimalDialog/iterations:40/manual_time");
        if (ratio > 0)
            std::printf("login window / minimal dialog, start to first paint: %.2f\n", ratio);
    });
}
