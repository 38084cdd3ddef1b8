#pragma once

#include <QString>
#include <optional>

class QFileDevice;

namespace platform {

// The two system calls that a file written whole needs and Qt does not offer, in the system's own
// words when they fail.

// Puts what has been written to the open `file` on the disk (fsync; _commit on Windows, which flushes
// the file's buffers there). The file's own buffer must have been flushed before. The system's reason
// when it cannot.
std::optional<QString> syncToDisk(QFileDevice& file);

// Checks that every byte written to the open `file` is on the disk: no write failed, the buffer
// flushes, syncToDisk() succeeds and the file has `expectedSize` bytes there. The reason when not.
std::optional<QString> confirmWritten(QFileDevice& file, qint64 expectedSize);

// Puts the file `from` in the place of `to` in one step, replacing a file there (rename; MoveFileEx
// on Windows). Both must lie on the same file system. The system's reason when it cannot.
std::optional<QString> replaceFile(const QString& from, const QString& to);

} // namespace platform
