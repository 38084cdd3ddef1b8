/*
 * Shows a photo unscaled in a scroll area, in a dialog that sizes itself to the photo and the
 * screen and deletes itself when closed.
 */
#include "reviewer/PhotoViewer.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace reviewer {

PhotoViewer::PhotoViewer(const QImage& photo, const QString& candidate, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("photoFull"));
    setWindowTitle(
        QStringLiteral("照片原图：%1（%2×%3 像素）").arg(candidate).arg(photo.width()).arg(photo.height()));
    // Because closing deletes the dialog, it has to be created with new, and a pointer to it
    // dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("photoFullImage"));
    image->setPixmap(QPixmap::fromImage(photo)); // one pixel of the photo to one of the screen
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(image);
    scroll->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    // As large as the photo, within most of the screen.
    const QSize room = (screen() ? screen()->availableSize() : QSize(1024, 768)) * 9 / 10;
    const int frame = 2 * scroll->frameWidth() + 24;
    // With a frame width of 1, `frame` is 26, so a 400×600 photo asks for 426×674; a larger one is
    // cut to 9/10 of the screen and scrolls.
    resize(qMin(room.width(), photo.width() + frame), qMin(room.height(), photo.height() + frame + 48));
}

} // namespace reviewer
