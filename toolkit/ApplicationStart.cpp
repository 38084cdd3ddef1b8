#include "toolkit/ApplicationStart.h"

#include "toolkit/Fonts.h"
#include "toolkit/ProgramIcon.h"
#include "toolkit/QtTranslations.h"
#include "toolkit/WidgetInterface.h"

#include <QApplication>

namespace toolkit {

void prepareApplication(const QString& program) {
    installWidgetInterface();
    // The windows' own face (WindowStyle gives it to each window), also for message boxes and dialogs.
    QApplication::setFont(songFont(9));
    installQtTranslations(); // Qt's own texts (dialogs, buttons) in Chinese
    QApplication::setWindowIcon(programIcon(program));
    QGuiApplication::setDesktopFileName(program);
}

} // namespace toolkit
