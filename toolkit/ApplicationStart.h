#pragma once

#include <QString>

namespace toolkit {

// What every program with windows does once its QApplication exists, before its first window: the
// toolkit becomes the platform's user interface (installWidgetInterface), the application's font is
// the windows' own (9-point "宋体", so that message boxes, file and print dialogs and menus match the
// windows, and no text is ever laid out in a second face first), Qt's own texts turn Chinese
// (installQtTranslations), and the windows carry the program's icon and desktop entry, both named
// `program` ("qinglan", "qinglan-office").
void prepareApplication(const QString& program);

} // namespace toolkit
