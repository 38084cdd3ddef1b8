// Binary columns and files: a file's bytes into a field and back, pictures through temporary bitmap
// files in the temporary folder (deleted as soon as they have served), and a picture shown straight
// from a value already read.
#include "db/BlobChunkObserver.h"
#include "db/DbOper.h"
#include "db/DbOperSupport.h"
#include "db/Spaces.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"
#include "support/FileUtil.h"
#include "toolkit/PictureControl.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <utility>

namespace db {

namespace {

constexpr qint64 ChunkSize = 2048;
constexpr qint64 ChunksPerRead = 32; // what SaveFile reads from the file at once

BlobChunkObserver& chunkObserver() {
    static BlobChunkObserver observer;
    return observer;
}

// A free name Temp.bmp, Temp(1).bmp, ... in the temporary folder (Model/Temp).
QString freeTemporaryPicturePath() {
    const QString wanted = platform::temporaryFolder() + QStringLiteral("/Temp.bmp");
    const QString path = support::FileUtil().NotRepeatFilePath(wanted);
    if (path.isEmpty())
        fail(QStringLiteral("临时文件夹中没有可用的文件名：%1").arg(wanted));
    return path;
}

// Deletes a temporary file when it goes out of scope, on every path.
class TemporaryFile {
public:
    explicit TemporaryFile(QString path) : path_(std::move(path)) {}
    ~TemporaryFile() { QFile::remove(path_); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

private:
    QString path_;
};

bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Writes the field's whole value into the file in one GetChunk. False when the value is Null or
// empty (no file is written); a file that cannot be written whole is a failure, which leaves a file of
// that name as it was.
bool writeValueToFile(const ado::Field& blobColumn, const QString& fileName) {
    if (blobColumn.IsNull())
        return false;
    const qint64 size = blobColumn.ActualSize();
    if (size == 0)
        return false;
    const QByteArray bytes = blobColumn.GetChunk(size);
    if (bytes.size() != size)
        fail(QStringLiteral("读取二进制字段 %1 失败：只得到 %2 字节，应有 %3 字节。")
                 .arg(blobColumn.Name())
                 .arg(bytes.size())
                 .arg(size));
    QString why;
    if (!platform::AtomicFile::writeWhole(fileName, bytes, &why))
        fail(QStringLiteral("无法写入文件 %1：%2").arg(fileName, why));
    return true;
}

} // namespace

BlobChunkObserver setBlobChunkObserver(BlobChunkObserver observer) {
    std::swap(chunkObserver(), observer);
    return observer;
}

} // namespace db

bool DbOper::SaveFile(ado::Field blobColumn, const QString& pathName, bool Prompt) {
    return guarded(Prompt, false, [&] {
        QFile file(pathName);
        if (!file.open(QIODevice::ReadOnly))
            db::fail(QStringLiteral("无法打开文件 %1：%2").arg(pathName, file.errorString()));
        const qint64 length = file.size();
        if (length > 0)
            blobColumn.ReserveChunks(length); // the value is built in one allocation, not by growing
        // The file is read in blocks of whole chunks (a read per chunk would cost more than the engine's
        // write), each block straight into the value, without a buffer to copy it from.
        const auto appendNext = [&](qint64 chunks, qint64 chunkSize) {
            const qint64 size = chunks * chunkSize;
            if (!blobColumn.AppendChunks(chunks, chunkSize,
                                         [&](char* into) { return file.read(into, size) == size; }))
                db::fail(QStringLiteral("读取文件 %1 失败：%2").arg(pathName, file.errorString()));
            if (db::chunkObserver())
                for (qint64 c = 0; c < chunks; ++c)
                    db::chunkObserver()(chunkSize);
        };
        // The remainder first, then whole chunks: every chunk but the first is exactly ChunkSize.
        if (const qint64 remainder = length % db::ChunkSize; remainder > 0)
            appendNext(1, remainder);
        for (qint64 left = length / db::ChunkSize; left > 0; left -= db::ChunksPerRead)
            appendNext(std::min(left, db::ChunksPerRead), db::ChunkSize);
        return true;
    });
}

bool DbOper::OpenFile(ado::Field blobColumn, const QString& fileName, bool Prompt) {
    return guarded(Prompt, false, [&] { return db::writeValueToFile(blobColumn, fileName); });
}

bool DbOper::SaveImage(const QString& SQL, const QString& FieldName, QString& myFileName,
                       toolkit::PictureControl* myImageBox, bool Prompt) {
    return guarded(Prompt, false, [&] {
        const bool fromControl = myFileName.isEmpty() && myImageBox;
        std::optional<db::TemporaryFile> temporary;
        if (fromControl) {
            if (!myImageBox->HasPicture())
                return true; // nothing to store: the stored value stays
            myFileName = db::freeTemporaryPicturePath();
            temporary.emplace(myFileName); // the photo does not stay on the disk once stored
            QString error;
            if (!myImageBox->SavePicture(myFileName, &error))
                db::fail(error);
        }
        if (!db::isFile(myFileName))
            return false;
        if (!fromControl) {
            // A named file is stored only when it holds a whole picture, so that a bad file never
            // replaces the stored photo.
            QString error;
            if (!toolkit::PictureControl::CheckPicture(myFileName, &error))
                db::fail(error);
        }

        // The stored photo is not read only to be replaced. A failed query is reported with its cause;
        // without a connection the recordset stays unopened, and reading it fails.
        ado::RecordsetPtr rs = std::make_shared<ado::Recordset>();
        if (OpenDataBase(QString(), false, false))
            run(SQL, sql::SurroundingSpaces::Trimmed, rs, true);
        if (rs->Eof())
            return false;
        // A failed copy leaves the row as it was: it is stored only after the whole file is in.
        if (!SaveFile(rs->Fields(FieldName), myFileName, false)) {
            rs->CancelUpdate();
            return false;
        }
        rs->Update();
        return true;
    });
}

bool DbOper::OpenImage(const QString& SQL, const QString& FieldName, QString& myFileName,
                       toolkit::PictureControl* myImageBox, bool Prompt) {
    return guarded(Prompt, false, [&] {
        if (myImageBox)
            myImageBox->ClearPicture();
        const ado::RecordsetPtr rs = db::queryUnchecked(*this, SQL);
        const ado::Field field = rs->Fields(FieldName);
        if (field.IsNull() && myImageBox)
            return false;
        std::optional<db::TemporaryFile> temporary;
        if (sql::isBlank(myFileName)) {
            myFileName = db::freeTemporaryPicturePath();
            if (myImageBox) // read into the control, the file has served; without one it is the result
                temporary.emplace(myFileName);
        }
        // Only a file written from this value is shown: a file of that name left from before is not
        // the stored picture.
        const bool written = db::writeValueToFile(field, myFileName);
        if (myImageBox && written) {
            QString error;
            if (!myImageBox->LoadPicture(myFileName, &error))
                db::fail(error);
        }
        return true;
    });
}

bool DbOper::ShowImage(const ado::RecordsetPtr& rs, const QString& FieldName,
                       toolkit::PictureControl& myImageBox, bool Prompt) {
    return guarded(Prompt, false, [&] {
        myImageBox.ClearPicture();
        // Without a result, reading the field fails as it does on an unopened recordset.
        const ado::Field field = (rs ? rs : std::make_shared<ado::Recordset>())->Fields(FieldName);
        if (field.IsNull())
            return false;
        const QByteArray bytes = field.Value().toByteArray();
        QString error;
        if (!bytes.isEmpty() && !myImageBox.LoadPicture(bytes, FieldName, &error))
            db::fail(error);
        return true;
    });
}
