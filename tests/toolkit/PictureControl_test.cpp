#include "tests/common/PictureBytes.h"
#include "tests/common/TempHome.h"
#include "toolkit/PictureControl.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QtEndian>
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

void append16(QByteArray& bytes, int value) {
    bytes.append(char(value & 0xFF)).append(char(value >> 8));
}

// `image` as a GIF in 128 grey levels. A clear code every 100 pixels keeps every code 8 bits wide, so
// the coded data is one byte per pixel.
QByteArray greyGif(const QImage& image) {
    QByteArray bytes("GIF89a");
    append16(bytes, image.width());
    append16(bytes, image.height());
    bytes.append(char(0xE6)).append('\0').append('\0'); // a global table of 128 colours
    for (int i = 0; i < 128; ++i)
        bytes.append(QByteArray(3, char(i * 2)));
    bytes.append(',');
    append16(bytes, 0);
    append16(bytes, 0);
    append16(bytes, image.width());
    append16(bytes, image.height());
    bytes.append('\0').append(char(7)); // no local table; 7-bit codes plus clear and end
    QByteArray codes(1, char(128));
    for (int y = 0, run = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x, ++run) {
            if (run == 100) {
                codes.append(char(128));
                run = 0;
            }
            codes.append(char(qGray(image.pixel(x, y)) / 2));
        }
    codes.append(char(129));
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        bytes.append(char(block.size())).append(block);
    }
    return bytes.append('\0').append(';');
}

// A bitmap whose header announces `width` × `height` pixels (the bytes of `bitmap` otherwise).
QByteArray withDimensions(QByteArray bitmap, qint32 width, qint32 height) {
    qToLittleEndian(width, bitmap.data() + 18);
    qToLittleEndian(height, bitmap.data() + 22);
    return bitmap;
}

TEST(PictureControl, LoadsByContentWhateverTheFileIsCalled) {
    testsupport::TempHome home;
    const QImage original = gradient(40, 30);
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        {"jpeg.bmp", encoded(original, "JPEG"), original.size()},
        {"png.gif", encoded(original, "PNG"), original.size()},
        {"bitmap.jpg", encoded(original, "BMP"), original.size()},
        {"thumbnail.jpg", withThumbnail(encoded(original, "JPEG")), original.size()},
        // Some cameras append data after the end marker; it may hold marker-like bytes.
        {"trailer.jpg", encoded(original, "JPEG") + QByteArray("\xFF\xDA\x00\x08trailer"), original.size()},
        {"photo.gif", redGif, QSize(3, 2)},
        {"grey.gif", greyGif(original), original.size()},
        // Some writers leave out the trailer after the last image.
        {"no-trailer.gif", greyGif(original).chopped(1), original.size()},
        // A bitmap stored top row first announces a negative height.
        {"top-down.bmp", withDimensions(encoded(original, "BMP"), 40, -30), original.size()}};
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
    const QByteArray gif = greyGif(gradient(200, 150));
    const QByteArray png = encoded(gradient(200, 150), "PNG");
    QImage huge(8000, 5000, QImage::Format_Grayscale8); // 40 megapixels
    huge.fill(128);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* errorMentions;
    } cases[] = {
        {"empty.jpg", QByteArray(), "空文件"},
        {"text.jpg", QByteArray("这不是图片，只是一段文字。\r\n").repeated(20), "不是可识别的图片"},
        // Formats that Qt reads but a photo does not come in.
        {"pixmap.jpg", encoded(gradient(20, 10), "XPM"), "不是可识别的图片"},
        {"icon.bmp", encoded(gradient(20, 10), "ICO"), "不是可识别的图片"},
        {"portable.gif", encoded(gradient(20, 10), "PPM"), "不是可识别的图片"},
        {"truncated.jpg", jpeg.left(jpeg.size() / 2), "不完整"},
        {"missing-end.jpg", jpeg.left(jpeg.size() - 2), "不完整"},
        {"thumbnail-truncated.jpg", withThumbnail(jpeg).left(withThumbnail(jpeg).size() / 2 + 200), "不完整"},
        {"truncated.bmp", bitmap.left(bitmap.size() - 100), "不完整"},
        {"truncated.gif", gif.left(gif.size() * 2 / 5), "不完整"},
        {"gif-cut-in-its-colours.gif", gif.left(100), "不完整"},
        {"truncated.png", png.left(png.size() / 2), "不完整"},
        {"png-without-its-end.png", png.chopped(12), "不完整"},
        // Sizes whose row arithmetic overflowed a 64-bit product.
        {"negative-width.bmp", withDimensions(bitmap, -2147483647 - 1, 2147483647), "不是可识别的图片"},
        {"negative-width-small.bmp", withDimensions(bitmap, -200, 150), "不是可识别的图片"},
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

// A GIF announced at 0 × 512 pixels that decodes to 65,280 × 512, more than MaxPicturePixels: the limit
// holds for the picture as it comes out. Read as a stored photo's bytes, at its own size, it is refused
// with the size it decodes to; chosen as a photo, scaled to the bounds, it is taken.
TEST(PictureControl, ThePixelLimitHoldsForThePictureAsItComesOut) {
    testsupport::TempHome home;
    const QByteArray gif = testsupport::wideScreenGif(65280, 512);
    QString fromBytes;
    EXPECT_TRUE(PictureControl::ReadPicture(gif, QStringLiteral("照片"), &fromBytes).isNull());
    EXPECT_TRUE(fromBytes.contains(QStringLiteral("过大（65280×512 像素）"))) << fromBytes.toStdString();
    QString fromFile;
    const QImage scaled =
        PictureControl::ReadPicture(writeFile(home, QStringLiteral("wide.gif"), gif), &fromFile, {600, 800});
    EXPECT_EQ(scaled.size(), QSize(800, 6)) << fromFile.toStdString();
}

// A picture larger than the bounds is read scaled down to fit them, keeping its proportions, whatever
// its format; the bounds turn for a landscape picture. Smaller pictures are read as they are.
TEST(PictureControl, ReadsLargePicturesScaledToFitTheBounds) {
    testsupport::TempHome home;
    const QSize bounds(600, 800);
    // Four quadrants of their own colours: a picture that is cut or distorted shows it.
    const auto quadrants = [](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
        painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
        painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
        painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::black);
        return image;
    };
    struct Case {
        const char* name;
        QSize size;
        const char* format;
        QSize read;
    } cases[] = {
        {"landscape.jpg", {2400, 1800}, "JPEG", {800, 600}},
        {"portrait.bmp", {900, 2400}, "BMP", {300, 800}},
        {"square.jpg", {1500, 1500}, "JPEG", {600, 600}},
        {"just-wider.jpg", {801, 600}, "JPEG", {800, 599}},
        {"standard.jpg", {600, 800}, "JPEG", {600, 800}},
        {"small.bmp", {400, 300}, "BMP", {400, 300}},
        {"tall.gif", {500, 1000}, "GIF", {400, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage original = quadrants(c.size.width(), c.size.height());
        const QByteArray bytes =
            QByteArray(c.format) == "GIF" ? greyGif(original) : encoded(original, c.format);
        const QString path = writeFile(home, QString::fromLatin1(c.name), bytes);
        EXPECT_EQ(PictureControl::FittedSize(c.size, bounds), c.read);

        PictureControl control;
        QString error;
        ASSERT_TRUE(control.LoadPicture(path, &error, bounds)) << error.toStdString();
        const QImage& read = control.Picture();
        ASSERT_EQ(read.size(), c.read);
        const auto at = [&read](double x, double y) {
            return qGray(read.pixel(int(x * read.width()), int(y * read.height())));
        };
        const QImage expected = original.scaled(c.read, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (const QPointF p :
             {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
            const int wanted =
                qGray(expected.pixel(int(p.x() * expected.width()), int(p.y() * expected.height())));
            EXPECT_NEAR(at(p.x(), p.y()), c.format == QByteArray("GIF") ? wanted / 2 * 2 : wanted, 12);
        }
        // Without bounds the picture is read whole.
        EXPECT_EQ(PictureControl::ReadPicture(path).size(), c.size);
    }
}

} // namespace
