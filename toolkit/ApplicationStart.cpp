#include "toolkit/ApplicationStart.h"

#include "toolkit/ProgramIcon.h"
#include "toolkit/QtTranslations.h"
#include "toolkit/WidgetInterface.h"

#include <QApplication>

namespace toolkit {

void prepareApplication(const QString& program) {
    installWidgetInterface();
    installQtTranslations(); // Qt's own texts (dialogs, buttons) in Chinese
    QApplication::setWindowIcon(programIcon(program));
    QGuiApplication::setDesktopFileName(program);
}

} // namespace toolkit
