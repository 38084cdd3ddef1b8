#include "toolkit/ProgramIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <map>
#include <utility>

// Q_INIT_RESOURCE must be used outside any namespace; the resource lives in a static library, so it
// is registered on first use.
static void registerIcons() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace toolkit {

namespace {

// The pictures of one icon by their side, each decoded when it is first asked for: Qt's own engine
// decodes every file as it is added, which start-up would pay for sizes no one shows.
class SizedPicturesEngine : public QIconEngine {
public:
    explicit SizedPicturesEngine(std::map<int, QString> files) : files_(std::move(files)) {}

    // As Qt's own engine: a picture larger than asked for is scaled down, a smaller one is not enlarged.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QSize side(sideFor(size), sideFor(size));
        return side.width() > size.width() || side.height() > size.height()
                   ? side.scaled(size, Qt::KeepAspectRatio)
                   : side;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap& picture = decoded_[sideFor(size)];
        if (picture.isNull())
            picture.load(files_.at(sideFor(size)));
        const QSize actual = actualSize(size, mode, state);
        return picture.size() == actual
                   ? picture
                   : picture.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const auto& [side, file] : files_)
            sizes << QSize(side, side);
        return sizes;
    }

    QIconEngine* clone() const override { return new SizedPicturesEngine(files_); }
    QString key() const override { return QStringLiteral("SizedPicturesEngine"); }

private:
    // The smallest side that covers `size`, else the largest.
    int sideFor(const QSize& size) const {
        const auto covering = files_.lower_bound(qMax(size.width(), size.height()));
        return covering != files_.end() ? covering->first : files_.rbegin()->first;
    }

    std::map<int, QString> files_;
    std::map<int, QPixmap> decoded_;
};

} // namespace

QIcon programIcon(const QString& name) {
    registerIcons();
    // Each picture is named by its side ("16.png"). The suffix is compared here: a name filter would
    // have QDir compile a regular expression at every start.
    std::map<int, QString> files;
    const QDir folder(QStringLiteral(":/icons/") + name);
    for (const QString& file : folder.entryList(QDir::Files))
        if (const int side = QFileInfo(file).completeBaseName().toInt();
            side > 0 && file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            files.emplace(side, folder.filePath(file));
    return files.empty() ? QIcon() : QIcon(new SizedPicturesEngine(std::move(files)));
}

} // namespace toolkit
