#pragma once

#include "tests/common/ScopedEnvironment.h"

#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// Reads a printed PDF back with poppler's tools: its text, a page as pixels, and the images it holds.
class PrintedPdf {
public:
    explicit PrintedPdf(QString path) : path_(std::move(path)) {}

    QString text() const {
        return output(QStringLiteral("pdftotext"),
                      {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path_, QStringLiteral("-")});
    }

    // Page `number` (the first: 1) at `dotsPerInch`, without anti-aliasing so edges stay sharp.
    QImage page(int dotsPerInch, int number = 1) const {
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("page"));
        QProcess tool;
        tool.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-f"), QString::number(number), QStringLiteral("-l"),
                    QString::number(number), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                    QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-aa"),
                    QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"), path_, base});
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
            return QImage();
        return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

    // The largest image the PDF holds, as pdfimages extracts it (a null image when it holds none).
    QImage largestImage() const {
        QTemporaryDir dir;
        QProcess tool;
        tool.start(QStringLiteral("pdfimages"),
                   {QStringLiteral("-png"), path_, dir.filePath(QStringLiteral("image"))});
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
            return QImage();
        QImage largest;
        for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files)) {
            const QImage image(dir.filePath(name));
            if (qint64(image.width()) * image.height() > qint64(largest.width()) * largest.height())
                largest = image;
        }
        return largest.convertToFormat(QImage::Format_RGB32);
    }

    // The width and height of every image the PDF holds, as pdfimages lists them.
    QList<QSize> imageSizes() const {
        static const QRegularExpression spaces(QStringLiteral("\\s+"));
        QList<QSize> sizes;
        const QStringList lines =
            output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path_}).split(u'\n');
        for (qsizetype i = 2; i < lines.size(); ++i) { // after the heading and its rule
            const QStringList columns = lines[i].split(spaces, Qt::SkipEmptyParts);
            if (columns.size() > 4)
                sizes << QSize(columns[3].toInt(), columns[4].toInt());
        }
        return sizes;
    }

    // A word of the text and the box poppler gives it: its height follows the face and size it is set
    // in, whatever its characters.
    struct Word {
        QString text;
        QRectF box;
    };
    QList<Word> words() const {
        const QString html =
            output(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                 QStringLiteral("UTF-8"), path_, QStringLiteral("-")});
        static const QRegularExpression word(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
        QList<Word> found;
        for (auto it = word.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            found.append(
                {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        return found;
    }

    // The names of the fonts the PDF uses, as pdffonts lists them.
    QStringList fonts() const {
        QStringList names;
        const QStringList lines = output(QStringLiteral("pdffonts"), {path_}).split(u'\n');
        for (qsizetype i = 2; i < lines.size(); ++i) // after the heading and its rule
            if (!lines[i].trimmed().isEmpty())
                names << lines[i].section(u' ', 0, 0, QString::SectionSkipEmpty);
        return names;
    }

private:
    // What a poppler tool writes on its standard output; empty when it fails.
    static QString output(const QString& program, const QStringList& arguments) {
        QProcess tool;
        tool.start(program, arguments);
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
            return QString();
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    QString path_;
};

} // namespace testsupport
