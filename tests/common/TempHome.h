#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A fresh program folder for one test: QINGLAN_HOME points at a new temporary folder with an empty
// Model/ inside, and is restored (with the folder removed) when the object goes away.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const;                        // the program folder, '/' separated
    QString file(const QString& relative) const; // path() + "/" + relative
    // "sqlite:" + name, after creating the file `name` as an empty database when it is missing (the
    // client opens only existing database files).
    QString sqliteDataSource(const QString& name = QStringLiteral("Model/test.db")) const;

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};

} // namespace testsupport
