// The bare side of bench_startup: a program of Qt alone, linked with Qt's widgets and nothing of the
// project, that shows a dialog with three line edits and ends after its first paint.
#include "bench/FirstPaint.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    for (int i = 0; i < 3; ++i)
        layout->addWidget(new QLineEdit(&dialog));
    FirstPaint painted(&dialog);
    dialog.show();
    return app.exec();
}
