#pragma once

#include <QString>

namespace platform {

// The program folder, which holds Model/: the folder named by QINGLAN_HOME when that is set; else, for
// an installed program, the system folder (systemFolder(), /etc/qinglan); else the folder of the
// executable (a build tree, or a copy beside its Model/ as the classic deployment has it). Read anew
// on every call, so tests can point each case at a fresh folder. Returned with '/' separators and no
// trailing separator.
QString programFolder();

// programFolder() + "/" + relative, for paths such as "Model/Config.ini".
QString programPath(const QString& relative);

// The folder of the temporary picture files, made when missing: Model/Temp in the program folder when
// files can be made there (tried: a file in its place, a folder without write rights or a read-only
// file system all say no), unless the program folder is the system folder; otherwise
// userTemporaryFolder(), whether that existed before or not, created for the user alone. When neither
// can be used, the one chosen is named all the same, and writing the picture file there fails.
QString temporaryFolder();

// Deletes the temporary picture files (Temp.bmp, Temp(1).bmp, ...) that a crash may have left in the
// temporary folder `temporary` (what temporaryFolder() gave); nothing else there is touched.
void removeTemporaryPictures(const QString& temporary);

// The user's own folder of temporary pictures: qinglan/Temp in the user's cache folder
// (~/.cache/qinglan/Temp) on Linux, %LOCALAPPDATA%\Qinglan\Temp on Windows; empty when the system
// names no such folder.
QString userTemporaryFolder();

// The program folder of an installed program: "/etc/qinglan" on Linux unless the build chose another
// (empty when it chose none, so that the program keeps to its own folder), %ProgramData%\Qinglan on
// Windows.
QString systemFolder();

// Whether an executable in `executableFolder` is an installed one: on Linux it sits in an
// installation's bin/ beside the share/qinglan/ that the installation holds; on Windows it lies under
// Program Files, which the candidates cannot write to (a folder chosen with the installer's /D=
// elsewhere keeps Model\ beside the programs).
bool isInstalledProgram(const QString& executableFolder);

// The folder of the program's own files that holds `path`, or is it: the program folder, or the
// executable's folder (the same one unless QINGLAN_HOME or an installation moved Model/ elsewhere;
// under Program Files on Windows), whichever holds it; empty when neither does. The "." and ".." of
// `path` are taken as written; its folders that do not exist yet as written, those that exist as the
// system resolves them (links followed; on Windows, names in any case). Returned with '/' separators.
QString programFolderHolding(const QString& path);

// How the program folder is chosen, in the words the programs' help texts use.
QString programFolderRule();

} // namespace platform
