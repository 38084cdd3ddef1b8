#pragma once

#include <QIcon>
#include <QString>

namespace toolkit {

// The icon of a program, from the PNGs built into it (resources/icons/icons.qrc, the same files the
// installation puts into the hicolor icon theme): one pixmap per size under :/icons/NAME/. A name
// without pictures gives a null icon.
QIcon programIcon(const QString& name);

} // namespace toolkit
