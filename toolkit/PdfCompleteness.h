#pragma once

#include <QString>
#include <optional>

namespace toolkit {

// Why the file at `path` is not a whole PDF file, in words for the user; nullopt when it is one: it
// starts with "%PDF-", ends with "%%EOF", and the cross-reference table that its last "startxref"
// names begins at that offset, which a file that lost bytes anywhere before its end no longer has.
// Reads the file's start, its last kilobyte and a few bytes at that offset.
std::optional<QString> pdfDefect(const QString& path);

} // namespace toolkit
