#pragma once

// A program run as a child process of the benchmark, with its wall time and the peak of its resident
// set (ru_maxrss), so that its start-up and every byte it holds are measured (Linux).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <vector>

extern char** environ;

namespace measure {

struct ChildRun {
    double seconds = 0;
    long peakKiB = 0;
    int status = -1; // as wait4 gives it: 0 for a run that exited with 0
};

// Runs `argv` (argv[0] a path) with its standard output into the file `output`.
inline ChildRun runChild(const QStringList& argv, const QString& output) {
    std::vector<QByteArray> args;
    for (const QString& arg : argv)
        args.push_back(arg.toUtf8());
    std::vector<char*> pointers;
    for (QByteArray& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray out = output.toUtf8();
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ChildRun run;
    struct timespec start {};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    if (posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) == 0) {
        struct rusage usage {};
        wait4(pid, &run.status, 0, &usage);
        struct timespec end {};
        clock_gettime(CLOCK_MONOTONIC, &end);
        run.seconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
        run.peakKiB = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

} // namespace measure
