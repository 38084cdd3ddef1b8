#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace platform {

// A file that other code writes by its name (Qt's print engine writes a PDF file so), written at a
// temporary path beside the target and put in its place only once it is on the disk and its content
// has been checked, because such a writer does not tell when the system refused its bytes. A failure
// leaves the old file as it was (where there was none, none is made), and errorString() says why. A
// target that exists and is no regular file (a device, a pipe) cannot be replaced and is not: the
// writer writes to it straight.
class StagedFile {
public:
    // Why a written file is not whole; nullopt when it is.
    using Defect = std::function<std::optional<QString>(const QString& path)>;

    explicit StagedFile(const QString& target);
    ~StagedFile(); // the temporary file goes unless it was put in place
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Creates the temporary file, empty, with the permissions of the file it is to replace (a new one
    // gets the system's default).
    bool create();
    // Where the writer is to write.
    QString temporaryPath() const { return temporary_; }
    // Syncs the temporary file to the disk, lets `defect` judge it and puts it in the place of the
    // target. Where `defect` finds it incomplete, refusedWrite() adds the system's reason.
    bool commit(const Defect& defect);
    // The system's answer to one more write into the temporary file: why a writer that does not report
    // its failures stopped (a full disk: "No space left on device"); empty when the system takes it.
    QString refusedWrite() const;
    // Why the last step failed; empty when none did.
    QString errorString() const { return error_; }

private:
    bool fail(const QString& reason);

    QString target_;
    QString temporary_;
    QString error_;
    bool placed_ = false;
    bool straight_ = false;
};

} // namespace platform
