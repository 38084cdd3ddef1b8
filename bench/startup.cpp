// Start-up: from starting a process to the login window painted (the ending is not timed), against a
// minimal Qt program that shows a dialog with three line edits, measured in the same run. Both run as child
// processes of this program: the login in this program (--show-login), linked with the project, and the
// dialog in bench_startup_dialog, a program of Qt's widgets alone, so that the reference loads and starts
// nothing of the project's. Both run on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise; each
// child ends as soon as its window has been painted. The two are started in turn, 40 times, so that both
// see the same load of the machine, and all on the processor that this program starts on, so that no start
// is moved between processors midway (on a machine under other work such moves spread the times more than
// the difference measured); the ratio is of the medians. The login child starts exactly as the client
// does: start-up with Model/Config.ini, the embedded demonstration database made by qinglan-admin, then
// the login window.

#include "DemoHome.h"
#include "FirstPaint.h"
#include "RatioReporter.h"
#include "app/WindowStyle.h"
#include "app/frmLogin.h"
#include "toolkit/ApplicationStart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <sched.h>
#include <vector>

namespace {

int showLogin(int argc, char** argv) {
    QApplication app(argc, argv);
    toolkit::prepareApplication(QStringLiteral("qinglan")); // both as the client's main() does
    app::WindowStyle::applyToApplication();
    app::frmLogin login;
    if (!login.Load())
        return 1;
    FirstPaint painted(&login);
    login.show();
    return app.exec();
}

double& ratioOfMedians() {
    static double ratio = 0;
    return ratio;
}

DemoHome& demoHome() {
    static DemoHome home;
    return home;
}

// Starts `program` with `arguments` and returns the seconds from its start to its first paint, or a
// negative number when it did not show its window.
double startToFirstPaint(const QProcessEnvironment& environment, const QString& program,
                         const QStringList& arguments) {
    QProcess child;
    child.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    child.waitForStarted(30000);
    while (!child.canReadLine() && child.waitForReadyRead(30000)) {
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9; // the ending is not timed
    if (!child.readLine().startsWith("painted") || !child.waitForFinished(30000) ||
        child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return -1;
    return seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration starts the login child, then the dialog child, so that both see the same load of the
// machine; the iteration's time is the login's.
void BM_LoginAgainstDialog(benchmark::State& state) {
    if (!demoHome().ready) {
        state.SkipWithError("qinglan-admin did not make the demonstration database");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QINGLAN_HOME"), demoHome().dir.path());
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::vector<double> login, dialog;
    for (auto _ : state) {
        login.push_back(
            startToFirstPaint(environment, QCoreApplication::applicationFilePath(), {"--show-login"}));
        dialog.push_back(startToFirstPaint(environment, QStringLiteral(QINGLAN_BARE_DIALOG), {}));
        if (login.back() < 0 || dialog.back() < 0) {
            state.SkipWithError("a child did not show its window");
            return;
        }
        state.SetIterationTime(login.back());
    }
    state.counters["login_median_ms"] = median(login) * 1e3;
    state.counters["dialog_median_ms"] = median(dialog) * 1e3;
    state.counters["ratio_of_medians"] = median(login) / median(dialog);
    ratioOfMedians() = median(login) / median(dialog);
}

BENCHMARK(BM_LoginAgainstDialog)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

// Keeps this program, and so the children it starts, on the processor it is running on now.
void keepToThisProcessor() {
    const int processor = sched_getcpu();
    if (processor < 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    sched_setaffinity(0, sizeof one, &one);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--show-login") == 0)
        return showLogin(argc, argv);
    QCoreApplication app(argc, argv);
    keepToThisProcessor();
    return runBenchmarks(argc, argv, [](const RatioReporter&) {
        if (ratioOfMedians() > 0)
            std::printf("login window / minimal dialog, start to first paint (medians): %.2f\n",
                        ratioOfMedians());
    });
}
