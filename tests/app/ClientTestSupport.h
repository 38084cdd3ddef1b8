#pragma once

// Shared pieces of the client's window tests: a registration database with its Config.ini, start-up,
// a scripted open-file dialog, typing helpers and window bookkeeping.

#include "app/Runtime.h"
#include "app/Startup.h"
#include "db/DbOper.h"
#include "platform/Settings.h"
#include "support/TextCipher.h"
#include "tests/common/FindControl.h"
#include "tests/common/MessageRecorder.h"
#include "tests/common/RegistrationFixture.h"
#include "toolkit/FileDialog.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

// The window tests find controls by their object names, as a user's script would.
using testsupport::find;
using testsupport::findGroup;

namespace clienttest {

// Writes Model/Config.ini with any number of `values` enciphered by the configured key, one per CR LF
// line (the fixture's own Config.ini has the four of a working configuration).
inline void writeConfigLines(testsupport::TempHome& home, const QStringList& values,
                             bool finalLineEnd = true) {
    const support::TextCipher cipher;
    QStringList lines;
    for (const QString& v : values)
        lines << cipher.Encrypt(v, platform::Settings::configKey()).value();
    QFile file(home.file(QStringLiteral("Model/Config.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray text = lines.join(QStringLiteral("\r\n")).toLatin1();
    if (finalLineEnd && !lines.isEmpty())
        text += "\r\n";
    file.write(text);
}

// Top-level windows that are showing.
inline QList<QWidget*> visibleWindows() {
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown << w;
    return shown;
}

// Answers open-file dialogs with queued answers (a cancel when none is queued) and records them.
class ScriptedFileDialog : public toolkit::FileDialogHook {
public:
    ScriptedFileDialog() : previous_(toolkit::setFileDialogHook(this)) {}
    ~ScriptedFileDialog() override { toolkit::setFileDialogHook(previous_); }

    void choose(const QString& path, int filterIndex = 0) { answers_.push_back({true, path, filterIndex}); }
    void cancel(int filterIndex = 0) { answers_.push_back({false, QString(), filterIndex}); }
    const QList<toolkit::OpenFileRequest>& requests() const { return requests_; }

    toolkit::OpenFileAnswer answer(const toolkit::OpenFileRequest& request) override {
        requests_ << request;
        if (answers_.empty())
            return {false, QString(), request.filterIndex};
        const toolkit::OpenFileAnswer a = answers_.front();
        answers_.pop_front();
        return a;
    }

private:
    toolkit::FileDialogHook* previous_;
    std::deque<toolkit::OpenFileAnswer> answers_;
    QList<toolkit::OpenFileRequest> requests_;
};

// Types `text` into the focused `box`: printable ASCII as key clicks, every other character (Chinese,
// characters outside the BMP) committed through the input method, as an IME delivers it.
inline void typeText(QWidget* box, const QString& text) {
    QString ascii;
    auto flush = [&] {
        if (!ascii.isEmpty())
            QTest::keyClicks(box, ascii);
        ascii.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c.unicode() >= 32 && c.unicode() < 127) {
            ascii += c;
            ++i;
            continue;
        }
        flush();
        qsizetype j = i;
        while (j < text.size() && !(text.at(j).unicode() >= 32 && text.at(j).unicode() < 127))
            ++j;
        // An input method commits only to a box that says it takes its text, asked as Qt asks it.
        QInputMethodQueryEvent takes(Qt::ImEnabled);
        QApplication::sendEvent(box, &takes);
        if (takes.value(Qt::ImEnabled).toBool()) {
            QInputMethodEvent commit;
            commit.setCommitString(text.mid(i, j - i));
            QApplication::sendEvent(box, &commit);
        }
        i = j;
    }
    flush();
}

// The text a bound text box shows.
inline QString boxText(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        return plain->toPlainText();
    return QString();
}

// Runs the program's event loop with `action` queued in it. True when the program then ended by
// itself (its last window closed) within five seconds.
inline bool programEndsAfter(const std::function<void()>& action) {
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    guard.start(5000);
    QTimer::singleShot(0, action);
    const int rc = QApplication::exec();
    return !timedOut && rc == 0;
}

inline bool showAndActivate(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A picture file of the given size and colour; returns its path.
inline QString writePicture(const testsupport::TempHome& home, const QString& name, QSize size, QColor colour,
                            const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = home.file(name);
    EXPECT_TRUE(image.save(path, format));
    return path;
}

// A registration database with its Config.ini, started up: the state in which the login window loads.
// Closes every window and the connection when it ends.
class ClientTest : public ::testing::Test {
protected:
    explicit ClientTest(
        testsupport::RegistrationFixture::Data data = testsupport::RegistrationFixture::Data::Demo)
        : db(data) {}

    void SetUp() override {
        // The demonstration's rules for the fields would refuse the partial forms most tests submit;
        // the tests of the rules set their own.
        if (db.value(QStringLiteral("select count(*) from sqlite_master where name = '字段规则'"))
                .toLongLong()) {
            ASSERT_TRUE(db.execute(QStringLiteral("delete from 字段规则")));
        }
        ASSERT_EQ(app::Startup::run(), app::Startup::Outcome::Ready);
    }

    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        // A window that kept unsubmitted changes (its question answered No) is still open.
        QList<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                open << w;
        for (const QPointer<QWidget>& w : open)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::Runtime::db().CloseDataBase();
    }

    testsupport::RegistrationFixture db;
    testsupport::MessageRecorder boxes;
};

} // namespace clienttest
