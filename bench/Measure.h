#pragma once

// What the benchmark programs measure besides Google Benchmark's own times: the wall time of one step
// and the growth of the resident set's peak during one step (Linux: /proc/self).
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <malloc.h>

namespace measure {

// Kilobytes of a line of /proc/self/status ("VmRSS:", "VmHWM:").
inline qint64 statusKiB(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Runs `step` and returns how far the resident set's peak rose above where it stood, in bytes (Linux).
inline qint64 peakGrowth(const std::function<void()>& step) {
    malloc_trim(0); // hands freed heap back, so that the resident set is what is in use
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5"); // resets the peak to the current resident set
    reset.close();
    const qint64 before = statusKiB("VmRSS:");
    step();
    return (statusKiB("VmHWM:") - before) * 1024;
}

// The wall time of `step`, in seconds.
inline double seconds(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace measure
