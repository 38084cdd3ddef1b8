#include "toolkit/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace toolkit {

namespace {

// The system's own words where they differ from Qt's translation: a message box's details button
// shows and hides the "详细信息" (Qt says "显示详情...").
class SystemTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QMessageBox") != 0)
            return QString();
        if (qstrcmp(sourceText, "Show Details...") == 0)
            return QStringLiteral("显示详细信息...");
        if (qstrcmp(sourceText, "Hide Details...") == 0)
            return QStringLiteral("隐藏详细信息...");
        return QString();
    }
};

} // namespace

bool installQtTranslations() {
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    for (const QString& folder : folders) {
        if (translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator)) {
            installed = translator;
            // Installed last, so asked first.
            QCoreApplication::installTranslator(new SystemTexts(QCoreApplication::instance()));
            return true;
        }
    }
    delete translator;
    return false;
}

} // namespace toolkit
