#pragma once

#include <QDialog>
#include <QImage>

namespace reviewer {

// The candidate's photo at its full size ("photoFull"), scrolled where it is larger than the screen,
// with its size in pixels in the title; Esc or the close button closes it.
class PhotoViewer : public QDialog {
    Q_OBJECT
public:
    PhotoViewer(const QImage& photo, const QString& candidate, QWidget* parent = nullptr);
};

} // namespace reviewer
