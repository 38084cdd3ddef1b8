#pragma once

class QIODevice;

namespace toolkit {

// Whether a picture file (or a picture's bytes in a QBuffer) holds the whole picture its own structure
// announces, found without decoding it (cheap for large files). Each check reads the open device from
// its start.
enum class PictureCompleteness {
    Complete,
    Truncated, // the file ends inside the picture
    Malformed, // the header announces no picture at all (e.g. a bitmap of negative width)
};

// A JPEG: every segment whole, up to the end-of-image marker.
PictureCompleteness jpegCompleteness(QIODevice& file);
// A PNG: every chunk whole, up to the end chunk (IEND).
PictureCompleteness pngCompleteness(QIODevice& file);
// An uncompressed bitmap: every pixel row its header announces. Other bitmaps (run-length coded, old
// headers) are left to the reader.
PictureCompleteness bitmapCompleteness(QIODevice& file);
// A GIF: every block whole, up to the trailer (or the end of the file right after a whole image).
PictureCompleteness gifCompleteness(QIODevice& file);

} // namespace toolkit
