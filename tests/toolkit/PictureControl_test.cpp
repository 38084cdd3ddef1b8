#include "tests/common/TempHome.h"
#include "toolkit/PictureControl.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using toolkit::PictureControl;

QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
    return image;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// The JPEG with a second, small JPEG inside an APP1 segment, as cameras embed their thumbnails.
QByteArray withThumbnail(const QByteArray& jpeg) {
    const QByteArray thumbnail = QByteArray("Exif", 5) + '\0' + encoded(gradient(8, 8), "JPEG");
    const qsizetype length = thumbnail.size() + 2;
    QByteArray segment("\xFF\xE1");
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(thumbnail);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QString writeFile(const testsupport::TempHome& home, const QString& name, const QByteArray& bytes) {
    const QString path = home.file(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A red GIF of 3×2 pixels (Qt reads GIF but does not write it).
const QByteArray redGif = QByteArray::fromHex(
    "47494638396103000200f00000ff000000000021f90400000000002c0000000003000200000202845f003b");

TEST(PictureControl, LoadsByContentWhateverTheFileIsCalled) {
    testsupport::TempHome home;
    const QImage original = gradient(40, 30);
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        {"jpeg.bmp", encoded(original, "JPEG"), original.size()},
        {"bitmap.jpg", encoded(original, "BMP"), original.size()},
        {"thumbnail.jpg", withThumbnail(encoded(original, "JPEG")), original.size()},
        // Some cameras append data after the end marker; it may hold marker-like bytes.
        {"trailer.jpg", encoded(original, "JPEG") + QByteArray("\xFF\xDA\x00\x08trailer"), original.size()},
        {"photo.gif", redGif, QSize(3, 2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureControl control;
        EXPECT_FALSE(control.HasPicture());
        QString error;
        ASSERT_TRUE(control.LoadPicture(writeFile(home, QString::fromLatin1(c.name), c.bytes), &error))
            << error.toStdString();
        EXPECT_EQ(control.Picture().size(), c.size);
        EXPECT_TRUE(PictureControl::CheckPicture(home.file(QString::fromLatin1(c.name))));
    }
}

TEST(PictureControl, SavesABitmapWithTheSamePixels) {
    testsupport::TempHome home;
    PictureControl control;
    const QImage original = gradient(33, 17);
    control.setPicture(original);
    const QString path = home.file(QStringLiteral("saved.bmp"));
    ASSERT_TRUE(control.SavePicture(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("BM"));
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), original);

    control.ClearPicture();
    QString error;
    EXPECT_FALSE(control.SavePicture(home.file(QStringLiteral("none.bmp")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("none.bmp"))));
}

TEST(PictureControl, RefusesFilesThatHoldNoWholePicture) {
    testsupport::TempHome home;
    const QByteArray jpeg = encoded(gradient(200, 150), "JPEG");
    const QByteArray bitmap = encoded(gradient(200, 150), "BMP");
    QImage huge(8000, 5000, QImage::Format_Grayscale8); // 40 megapixels
    huge.fill(128);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* errorMentions;
    } cases[] = {
        {"empty.jpg", QByteArray(), "空文件"},
        {"text.jpg", QByteArray("这不是图片，只是一段文字。\r\n").repeated(20), "不是可识别的图片"},
        {"truncated.jpg", jpeg.left(jpeg.size() / 2), "不完整"},
        {"missing-end.jpg", jpeg.left(jpeg.size() - 2), "不完整"},
        {"thumbnail-truncated.jpg", withThumbnail(jpeg).left(withThumbnail(jpeg).size() / 2 + 200), "不完整"},
        {"truncated.bmp", bitmap.left(bitmap.size() - 100), "不完整"},
        {"huge.jpg", encoded(huge, "JPEG"), "过大"},
    };
    const QImage previous = gradient(10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureControl control;
        control.setPicture(previous);
        const QString path = writeFile(home, QString::fromLatin1(c.name), c.bytes);
        QString error;
        EXPECT_FALSE(control.LoadPicture(path, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorMentions))) << error.toStdString();
        EXPECT_EQ(control.Picture(), previous);
        QString checkError;
        EXPECT_FALSE(PictureControl::CheckPicture(path, &checkError)); // the same, without decoding
        EXPECT_EQ(checkError, error);
    }
    QString error;
    EXPECT_TRUE(PictureControl::ReadPicture(home.file(QStringLiteral("absent.jpg")), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
