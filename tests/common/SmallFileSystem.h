#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// A small file system of the test's own, to be filled to its last block: a tmpfs mounted in a mount
// namespace of its own that a child process holds while the object lives (`unshare --mount`; for a
// user other than root `unshare --user --map-root-user --mount`). Nothing is mounted where other
// processes look, and nothing stays mounted when the test ends, however it ends. This process reaches
// the file system through the holder's /proc/PID/root (reach()); a program started through wrapper()
// runs inside the namespace and sees it at path().
class SmallFileSystem {
public:
    explicit SmallFileSystem(int kilobytes = 512);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Empty when the file system is there; else why it could not be made.
    QString failure() const { return failure_; }
    // `relative` on the file system, as a program run through wrapper() names it.
    QString path(const QString& relative = QString()) const;
    // `relative` on the file system, as this process reaches it.
    QString reach(const QString& relative = QString()) const;
    // The command that runs the program and arguments after it inside the namespace.
    QStringList wrapper() const;

    // Writes a filler file until the system refuses a single byte more. Empty when the file system is
    // full to its last byte; else why not.
    QString fill();
    // The files on it (paths relative to it, sorted), the filler excepted.
    QStringList files() const;

    // The system's words for a full disk, as a file's errorString() gives them.
    static QString fullDiskReason();

private:
    QTemporaryDir dir_;
    QString mountPoint_;
    QProcess holder_;
    QString failure_;
    bool asRoot_ = false;
};

} // namespace testsupport
