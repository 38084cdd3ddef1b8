#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

// `window` as it is drawn once the pending events are handled. With QINGLAN_SCREENSHOT_DIR set the
// picture is also saved there as <name>.png (docs/screenshots is made this way, under Xvfb).
inline QImage screenshot(QWidget* window, const QString& name) {
    QCoreApplication::processEvents();
    const QImage image = window->grab().toImage();
    const QString folder = qEnvironmentVariable("QINGLAN_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        EXPECT_TRUE(image.save(folder + u'/' + name + QStringLiteral(".png")));
    }
    return image;
}

} // namespace testsupport
