#include "toolkit/PictureCompleteness.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <cstring>

namespace toolkit {

namespace {

using Check = PictureCompleteness (*)(const uchar* at, const uchar* end);

// Runs `check` over the device's bytes: those of a buffer as they are, a file's mapped where it allows
// it, else read whole.
PictureCompleteness overBytes(QIODevice& device, Check check) {
    if (auto* buffer = qobject_cast<QBuffer*>(&device)) {
        const auto* data = reinterpret_cast<const uchar*>(buffer->data().constData());
        return check(data, data + buffer->data().size());
    }
    if (auto* file = qobject_cast<QFile*>(&device)) {
        const qint64 size = file->size();
        if (const uchar* data = file->map(0, size)) {
            const PictureCompleteness result = check(data, data + size);
            file->unmap(const_cast<uchar*>(data));
            return result;
        }
    }
    if (!device.seek(0))
        return PictureCompleteness::Truncated;
    const QByteArray bytes = device.readAll();
    const auto* begin = reinterpret_cast<const uchar*>(bytes.constData());
    return check(begin, begin + bytes.size());
}

PictureCompleteness completeIf(bool whole) {
    return whole ? PictureCompleteness::Complete : PictureCompleteness::Truncated;
}

// Walks a JPEG's segments from the start-of-image marker: every segment by its length (so an
// embedded thumbnail is skipped whole), the coded data after each start of scan up to the next
// marker. Complete when the end-of-image marker is reached; whatever follows it is left alone.
bool jpegSegmentsComplete(const uchar* at, const uchar* const end) {
    if (end - at < 4 || at[0] != 0xFF || at[1] != 0xD8)
        return false;
    at += 2;
    for (;;) {
        if (at >= end || *at != 0xFF)
            return false;
        while (at < end && *at == 0xFF) // fill bytes before a marker
            ++at;
        if (at >= end)
            return false;
        const uchar marker = *at++;
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) // markers without a segment
            continue;
        if (end - at < 2)
            return false;
        const int length = (at[0] << 8) | at[1];
        if (length < 2 || end - at < length)
            return false;
        at += length;
        if (marker != 0xDA)
            continue;
        // Coded data: an FF is a stuffed byte (FF 00), a restart marker or the next marker.
        for (;;) {
            at = static_cast<const uchar*>(std::memchr(at, 0xFF, size_t(end - at)));
            if (!at || end - at < 2)
                return false;
            const uchar next = at[1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                at += 2;
            else if (next == 0xFF)
                at += 1;
            else
                break;
        }
    }
}

// Skips a colour table of `packed`'s size when its flag (the top bit) is set; false when the file
// ends inside it.
bool skipColourTable(const uchar*& at, const uchar* end, uchar packed) {
    if (!(packed & 0x80))
        return true;
    const qint64 size = 3 * (qint64(2) << (packed & 0x07));
    if (end - at < size)
        return false;
    at += size;
    return true;
}

// Skips a chain of data sub-blocks up to its empty terminator; false when the file ends inside it.
bool skipSubBlocks(const uchar*& at, const uchar* end) {
    for (;;) {
        if (at >= end)
            return false;
        const uchar size = *at++;
        if (size == 0)
            return true;
        if (end - at < size)
            return false;
        at += size;
    }
}

// Walks a GIF's blocks: the screen descriptor with its colour table, then extensions and images, each
// with its sub-blocks, up to the trailer. A file that ends right after a whole image is taken as
// complete (some writers leave out the trailer); an unknown block is left to the reader.
PictureCompleteness gifBlocksComplete(const uchar* at, const uchar* const end) {
    if (end - at < 13)
        return PictureCompleteness::Truncated;
    const uchar screenPacked = at[10];
    at += 13;
    if (!skipColourTable(at, end, screenPacked))
        return PictureCompleteness::Truncated;
    int images = 0;
    for (;;) {
        if (at >= end)
            return completeIf(images > 0);
        switch (*at++) {
        case 0x3B: // trailer
            return PictureCompleteness::Complete;
        case 0x21: // extension: its label, then sub-blocks
            if (at >= end)
                return PictureCompleteness::Truncated;
            ++at;
            if (!skipSubBlocks(at, end))
                return PictureCompleteness::Truncated;
            break;
        case 0x2C: { // image: descriptor, colour table, code size, coded sub-blocks
            if (end - at < 9)
                return PictureCompleteness::Truncated;
            const uchar imagePacked = at[8];
            at += 9;
            if (!skipColourTable(at, end, imagePacked) || at >= end)
                return PictureCompleteness::Truncated;
            ++at; // the LZW minimum code size
            if (!skipSubBlocks(at, end))
                return PictureCompleteness::Truncated;
            ++images;
            break;
        }
        default:
            return PictureCompleteness::Complete;
        }
    }
}

// Walks a PNG's chunks after its signature, each its length, type, data and checksum, up to the end
// chunk; whatever follows it is left alone.
PictureCompleteness pngChunksComplete(const uchar* at, const uchar* const end) {
    if (end - at < 8)
        return PictureCompleteness::Truncated;
    at += 8;
    for (;;) {
        if (end - at < 12)
            return PictureCompleteness::Truncated;
        const quint32 length = qFromBigEndian<quint32>(at);
        if (length > 0x7FFFFFFFu) // the format's own limit
            return PictureCompleteness::Malformed;
        if (end - at - 12 < qint64(length))
            return PictureCompleteness::Truncated;
        const bool last = std::memcmp(at + 4, "IEND", 4) == 0;
        at += 12 + qint64(length);
        if (last)
            return PictureCompleteness::Complete;
    }
}

qint32 littleEndian32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

} // namespace

PictureCompleteness jpegCompleteness(QIODevice& file) {
    return overBytes(
        file, [](const uchar* at, const uchar* end) { return completeIf(jpegSegmentsComplete(at, end)); });
}

PictureCompleteness pngCompleteness(QIODevice& file) {
    return overBytes(file, pngChunksComplete);
}

PictureCompleteness gifCompleteness(QIODevice& file) {
    return overBytes(file, gifBlocksComplete);
}

PictureCompleteness bitmapCompleteness(QIODevice& file) {
    if (!file.seek(0))
        return PictureCompleteness::Truncated;
    const QByteArray header = file.read(34);
    if (header.size() < 34 || littleEndian32(header, 14) < 40)
        return PictureCompleteness::Complete;
    const qint32 compression = littleEndian32(header, 30);
    if (compression != 0 && compression != 3) // BI_RGB, BI_BITFIELDS
        return PictureCompleteness::Complete;
    const qint64 pixelsAt = quint32(littleEndian32(header, 10));
    const qint64 width = littleEndian32(header, 18);
    const qint64 height = qAbs(qint64(littleEndian32(header, 22))); // negative: stored top row first
    const int bitsPerPixel = qFromLittleEndian<quint16>(header.constData() + 28);
    if (width <= 0 || height == 0 || bitsPerPixel == 0 || bitsPerPixel > 32)
        return PictureCompleteness::Malformed;
    // At most (2^31 * 32 + 31) / 32 * 4 bytes: no product below can overflow.
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const qint64 pixelBytes = file.size() - pixelsAt;
    return completeIf(pixelBytes >= 0 && pixelBytes / rowBytes >= height);
}

} // namespace toolkit
