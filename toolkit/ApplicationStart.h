#pragma once

#include <QString>

namespace toolkit {

// What every program with windows does once its QApplication exists, before its first window: the
// toolkit becomes the platform's user interface (installWidgetInterface), Qt's own texts turn Chinese
// (installQtTranslations), and the windows carry the program's icon and desktop entry, both named
// `program` ("qinglan", "qinglan-office").
void prepareApplication(const QString& program);

} // namespace toolkit
