#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>
#include <optional>

namespace platform {

// A file replaced whole or not at all. The new content goes into a temporary file beside the target
// (QSaveFile); commit() puts it in place only after every byte is known to be on the disk: each write
// accepted, the buffer flushed, the file synced to the disk and its size on the disk that of every
// byte written. QSaveFile alone takes a write that failed in its buffer for a success. On any failure
// the old file stays as it was (where there was none, none is made) and errorString() says why, in
// the system's words ("No space left on device").
//
// A target that exists and is no regular file (a device such as /dev/stdout, a pipe) cannot be
// replaced, and is not: it is written straight, each write and the flush checked.
class AtomicFile {
public:
    using Permissions = QFileDevice::Permissions;

    explicit AtomicFile(const QString& path);
    ~AtomicFile(); // a file not committed is discarded
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Opens the temporary file. With `permissions` the file has them before its first byte, whether it
    // replaces a file or not; without, it keeps the permissions of the file it replaces (a new file
    // gets the system's default).
    bool open(std::optional<Permissions> permissions = std::nullopt);
    // False when the system refused the bytes; commit() then fails too.
    bool write(const QByteArray& bytes);
    // Checks the file as above and puts it in the place of the target. False on any failure.
    bool commit();
    // Why the last step failed; empty when none did.
    QString errorString() const { return error_; }

    // `bytes` as the whole file at `path`, in one call. False with *error (when given) saying why.
    static bool writeWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                           std::optional<Permissions> permissions = std::nullopt);

private:
    QFileDevice& file();
    bool fail(const QString& reason);
    bool commitStraight();

    QString path_;
    QSaveFile replacement_;
    QFile straight_; // a target that is no regular file
    bool writesStraight_ = false;
    qint64 written_ = 0; // every byte the system has accepted
    QString error_;
};

} // namespace platform
