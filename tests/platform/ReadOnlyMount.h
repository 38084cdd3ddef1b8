#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryFile>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platformtest {

namespace detail {

inline bool writeWhole(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Enters a mount namespace of its own: directly where the process may (root), else inside a user
// namespace of its own in which it keeps its user and group ids.
inline bool enterOwnMountNamespace() {
    if (::unshare(CLONE_NEWNS) == 0)
        return true;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    const auto writeFile = [](const char* path, const QByteArray& text) {
        const int fd = ::open(path, O_WRONLY);
        const bool done = fd >= 0 && writeWhole(fd, text);
        if (fd >= 0)
            ::close(fd);
        return done;
    };
    return writeFile("/proc/self/setgroups", "deny") &&
           writeFile("/proc/self/uid_map", QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1") &&
           writeFile("/proc/self/gid_map", QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1");
}

// Binds `folder` onto itself read-only, keeping the flags of the mount it lies on (a user namespace may
// not drop them).
inline bool bindReadOnly(const QByteArray& folder) {
    struct statvfs below {};
    if (::statvfs(folder.constData(), &below) != 0)
        return false;
    unsigned long flags = MS_REMOUNT | MS_BIND | MS_RDONLY;
    if (below.f_flag & ST_NOSUID)
        flags |= MS_NOSUID;
    if (below.f_flag & ST_NODEV)
        flags |= MS_NODEV;
    if (below.f_flag & ST_NOEXEC)
        flags |= MS_NOEXEC;
    if (below.f_flag & ST_NOATIME)
        flags |= MS_NOATIME;
    if (below.f_flag & ST_NODIRATIME)
        flags |= MS_NODIRATIME;
    if (below.f_flag & ST_RELATIME)
        flags |= MS_RELATIME;
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND | MS_REC, nullptr) == 0 &&
           ::mount(nullptr, folder.constData(), nullptr, flags, nullptr) == 0;
}

} // namespace detail

// Runs `probe` in a child process that sees `folder` on a read-only file system (a read-only bind mount
// in a mount namespace of the child's own, so nothing else sees it), and returns what the probe
// returned. Nothing when such a mount cannot be made here (neither the right to mount nor user
// namespaces); a mount where files can still be made, or a probe that does not answer, fails the test.
// The probe runs in a forked copy of this program: what it changes outside the folder (the user's cache
// folder) stays; its own state does not.
inline std::optional<QString> onReadOnlyMount(const QString& folder, const std::function<QString()>& probe) {
    enum ChildExit { NoMount = 2, StillWritable = 3, NotSent = 4 };
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        ADD_FAILURE() << "no pipe to the probe's process";
        return QString();
    }
    const QByteArray path = QFile::encodeName(folder);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ADD_FAILURE() << "the probe's process cannot be started";
        return QString();
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        if (!detail::enterOwnMountNamespace() || !detail::bindReadOnly(path))
            ::_exit(NoMount);
        QTemporaryFile check(folder + QStringLiteral("/probe"));
        if (check.open())
            ::_exit(StillWritable);
        ::_exit(detail::writeWhole(pipeFds[1], probe().toUtf8()) ? 0 : NotSent);
    }
    ::close(pipeFds[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        answer.append(buffer, got);
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == NoMount)
        return std::nullopt;
    if (code == StillWritable)
        ADD_FAILURE() << "files can still be made in " << folder.toStdString() << " on its read-only mount";
    else if (code != 0)
        ADD_FAILURE() << "the probe on the read-only mount did not answer (status " << status << ")";
    return QString::fromUtf8(answer);
}

} // namespace platformtest
