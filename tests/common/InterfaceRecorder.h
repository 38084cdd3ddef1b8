#pragma once

#include "platform/UserInterface.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

// Stands in for the platform's user interface while it lives, for the tests of the layers without
// windows: records every notice and every text appended to a text box, and shows nothing. (The
// toolkit's own interface, which turns them into message boxes and widget texts, is tested with the
// toolkit.)
class InterfaceRecorder : public platform::UserInterface {
public:
    struct Appended {
        QWidget* box;
        QString text;
    };

    InterfaceRecorder();
    ~InterfaceRecorder() override;
    InterfaceRecorder(const InterfaceRecorder&) = delete;
    InterfaceRecorder& operator=(const InterfaceRecorder&) = delete;

    void notice(const QString& text) override { notices_.append(text); }
    void appendToTextBox(QWidget* box, const QString& text) override { appended_.append({box, text}); }

    const QStringList& notices() const { return notices_; }
    const QList<Appended>& appended() const { return appended_; }

private:
    platform::UserInterface* previous_;
    QStringList notices_;
    QList<Appended> appended_;
};

} // namespace testsupport
