#include "toolkit/PdfCompleteness.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <algorithm>

namespace toolkit {

namespace {

constexpr qint64 TailSize = 1024;

bool isPdfSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// The offset after the last "startxref" of the tail, which ends with "%%EOF"; -1 when there is none.
qint64 crossReferenceOffset(QByteArray tail) {
    while (!tail.isEmpty() && isPdfSpace(tail.back()))
        tail.chop(1);
    if (!tail.endsWith("%%EOF"))
        return -1;
    tail.chop(5);
    const qsizetype keyword = tail.lastIndexOf("startxref");
    if (keyword < 0)
        return -1;
    bool ok = false;
    const qint64 offset = tail.mid(keyword + 9).trimmed().toLongLong(&ok);
    return ok ? offset : -1;
}

bool isNumber(const QByteArray& word) {
    bool ok = false;
    word.toLongLong(&ok);
    return ok;
}

// A classic table ("xref") or a cross-reference stream ("12 0 obj").
bool startsCrossReference(const QByteArray& bytes) {
    if (bytes.startsWith("xref"))
        return true;
    const QList<QByteArray> words = bytes.simplified().split(' ');
    return words.size() >= 3 && isNumber(words[0]) && isNumber(words[1]) && words[2].startsWith("obj");
}

} // namespace

std::optional<QString> pdfDefect(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const qint64 size = file.size();
    if (size == 0)
        return QStringLiteral("文件是空的");
    if (!file.read(5).startsWith("%PDF-"))
        return QStringLiteral("不是 PDF 文件");
    if (!file.seek(std::max<qint64>(0, size - TailSize)))
        return file.errorString();
    const qint64 offset = crossReferenceOffset(file.read(TailSize));
    if (offset <= 0 || offset >= size)
        return QStringLiteral("PDF 文件不完整（没有写到结尾）");
    if (!file.seek(offset) || !startsCrossReference(file.read(32)))
        return QStringLiteral("PDF 文件不完整（中间缺少内容）");
    return std::nullopt;
}

} // namespace toolkit
