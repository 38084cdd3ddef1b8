#include "office/CandidateExport.h"

#include "db/ado/Recordset.h"
#include "office/Candidates.h"
#include "office/CsvFile.h"
#include "office/Database.h"
#include "office/Guarded.h"
#include "office/Statements.h"
#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <optional>

namespace office {

namespace {

constexpr qint64 RowsPerBatch = 512;

bool plainFileName(const QString& id) {
    if (id.isEmpty() || id.size() > 64 || id.front() == u'-')
        return false;
    for (const QChar c : id)
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_'))
            return false;
    return true;
}

Failure cannotWrite(const QString& path, const QString& why) {
    return Failure{QStringLiteral("无法写入 %1：%2").arg(QDir::toNativeSeparators(path), why)};
}

Result<void> saveWhole(const QString& path, const QByteArray& bytes) {
    QString why;
    if (!platform::AtomicFile::writeWhole(path, bytes, &why))
        return cannotWrite(path, why);
    return {};
}

// `image` in `format`, written whole to `path`.
Result<void> saveImage(const QString& path, const QImage& image, const QByteArray& format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) ||
        !image.save(&buffer, format.constData(), format == "JPEG" ? 90 : -1))
        return cannotWrite(path, QStringLiteral("无法转换为 %1").arg(QString::fromLatin1(format)));
    return saveWhole(path, bytes);
}

} // namespace

QStringList CandidateExport::csvHeader() {
    return registration::applicationColumns() + QStringList{QStringLiteral("状态"), QStringLiteral("理由"),
                                                            QStringLiteral("考场编号"),
                                                            QStringLiteral("座位号")};
}

Result<int> CandidateExport::writeCsv(const QString& path) {
    const Result<qint64> written = writeCsvFile(path, csvHeader(), [&](const CsvRecordWriter& write) {
        return Candidates(database_).forEach([&](const CandidateRecord& record) {
            QStringList fields;
            for (const auto& [field, value] : record.application)
                fields << value;
            fields << stateName(record.state) << record.reason << record.room << record.seat;
            write(fields);
        });
    });
    if (!written)
        return written.failure();
    return int(*written);
}

Result<QByteArray> CandidateExport::photoFileFormat(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("bmp"))
        return QByteArray("BMP");
    if (suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg"))
        return QByteArray("JPEG");
    if (suffix == QStringLiteral("png"))
        return QByteArray("PNG");
    return Failure{QStringLiteral("照片文件名须以 .bmp、.jpg、.jpeg 或 .png 结尾，以定照片的格式：%1")
                       .arg(QDir::toNativeSeparators(path))};
}

Result<void> CandidateExport::writePhoto(const QString& id, const QString& path) {
    const Result<QByteArray> format = photoFileFormat(path);
    if (!format)
        return format.failure();
    Result<QByteArray> photo = Candidates(database_).photo(id);
    if (!photo)
        return photo.failure();
    if (photo->isEmpty())
        return Failure{QStringLiteral("考生 %1 没有照片。").arg(id)};
    const QImage image = QImage::fromData(*photo);
    if (image.isNull())
        return Failure{QStringLiteral("考生 %1 存的照片不是能读出的图片。").arg(id)};
    return saveImage(path, image, *format);
}

Result<PhotoExport> CandidateExport::writePhotos(const QString& dir) {
    if (!QDir().mkpath(dir))
        return Failure{QStringLiteral("无法创建文件夹 %1。").arg(QDir::toNativeSeparators(dir))};
    return guarded([&]() -> Result<PhotoExport> {
        PhotoExport outcome;
        std::optional<Failure> failed;
        // The identity numbers a batch at a time, each photo read by a statement of its own, so that one
        // photo is in memory at a time: a server's driver fetches a cursor's rows several at a time
        // (psqlODBC 100), which for the photos themselves would hold that many.
        statements::streamRows(
            database_.connection(), QStringLiteral("select 身份证号码 from 考生 order by 身份证号码"), {},
            RowsPerBatch, [&](const ado::Recordset& rs) {
                if (failed)
                    return;
                const QString id = statements::text(rs.Fields(0).Value());
                const QByteArray photo =
                    statements::scalar(database_.connection(),
                                       QStringLiteral("select 照片 from 考生 where 身份证号码 = ?"), {id})
                        .toByteArray();
                if (photo.isEmpty()) {
                    ++outcome.withoutPhoto;
                    return;
                }
                const QImage image = QImage::fromData(photo);
                if (image.isNull() || !plainFileName(id)) {
                    outcome.skipped << id;
                    return;
                }
                if (Result<void> saved =
                        saveImage(QDir(dir).filePath(id + QStringLiteral(".bmp")), image, "BMP");
                    !saved)
                    failed = saved.failure();
                else
                    ++outcome.written;
            });
        if (failed)
            return *failed;
        return outcome;
    });
}

} // namespace office
