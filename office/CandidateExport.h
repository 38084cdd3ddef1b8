#pragma once

#include "office/Result.h"

#include <QString>
#include <QStringList>

namespace office {

class Database;

// What an export of the photos did.
struct PhotoExport {
    int written = 0;      // DIR/<identity number>.bmp files written
    int withoutPhoto = 0; // candidates with no photo stored
    QStringList skipped;  // candidates whose photo is no picture, or whose number is no file name
};

// The candidates out of the database, for spreadsheets and for the files of the department.
class CandidateExport {
public:
    explicit CandidateExport(Database& database) : database_(database) {}

    // Writes every candidate as one CSV record (office::csv: quoted, guarded, CR LF) to `path`, UTF-8
    // with a byte-order mark: the 65 application columns under their names, then 状态, 理由, 考场编号
    // and 座位号. The file is replaced whole or not at all. The number of candidates written.
    Result<int> writeCsv(const QString& path);

    // Writes each stored photo, converted to a bitmap, as DIR/<identity number>.bmp (DIR is created
    // when missing). An identity number that is not a plain file name (path separators, "..", other
    // than letters, digits, "-" and "_") is skipped rather than written elsewhere.
    Result<PhotoExport> writePhotos(const QString& dir);

    // Writes the candidate's stored photo to `path` in the format its name ends with (see
    // photoFileFormat). Fails when he has none, or when it is no picture that can be read.
    Result<void> writePhoto(const QString& id, const QString& path);

    // The picture format a photo file's name asks for: "BMP" for .bmp, "JPEG" for .jpg and .jpeg,
    // "PNG" for .png, in any case; a failure that names the file for any other name, so that no file
    // holds a format its name does not say.
    static Result<QByteArray> photoFileFormat(const QString& path);

    // The header of the CSV file.
    static QStringList csvHeader();

private:
    Database& database_;
};

} // namespace office
