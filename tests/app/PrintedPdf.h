#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// Reads a printed PDF back with poppler's tools: its text, its first page as pixels, and the images it
// holds.
class PrintedPdf {
public:
    explicit PrintedPdf(QString path) : path_(std::move(path)) {}

    QString text() const {
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path_, QStringLiteral("-")});
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
            return QString();
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    // The first page at `dotsPerInch`, without anti-aliasing so edges stay sharp.
    QImage page(int dotsPerInch) const {
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("page"));
        QProcess tool;
        tool.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                    QString::number(dotsPerInch), QStringLiteral("-aa"), QStringLiteral("no"),
                    QStringLiteral("-aaVector"), QStringLiteral("no"), path_, base});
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

private:
    QString path_;
};

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
        qputenv(name, value.toUtf8());
    }
    ~ScopedEnvironment() {
        if (had_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray previous_;
};

} // namespace testsupport
