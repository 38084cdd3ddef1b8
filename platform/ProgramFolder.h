#pragma once

#include <QString>

namespace platform {

// The program folder: the folder of the executable, or the folder named by QINGLAN_HOME when that is
// set (an installed program lives in a read-only place). Read anew on every call, so tests can point
// each case at a fresh folder. Returned with '/' separators and no trailing separator.
QString programFolder();

// programFolder() + "/" + relative, for paths such as "Model/Config.ini".
QString programPath(const QString& relative);

} // namespace platform
