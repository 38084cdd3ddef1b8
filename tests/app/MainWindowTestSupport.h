#pragma once

#include "app/Runtime.h"
#include "app/frmMain.h"
#include "tests/app/ClientTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace clienttest {

// Pages forward or back with the buttons until the page that holds `control` is on top.
inline void bringUp(app::frmMain* w, QWidget* control) {
    const QList<QWidget*> pages = findGroup(w, "Frame1");
    int page = 0;
    while (page < pages.size() && !pages[page]->isAncestorOf(control))
        ++page;
    ASSERT_LT(page, pages.size());
    while (w->CurrentPage < page)
        QTest::mouseClick(find<QPushButton>(w, "Command3"), Qt::LeftButton);
    while (w->CurrentPage > page)
        QTest::mouseClick(find<QPushButton>(w, "Command2"), Qt::LeftButton);
}

// Chooses the entry `text` of a drop-down list with the keyboard.
inline void choose(app::frmMain* w, QComboBox* box, const QString& text) {
    bringUp(w, box);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentText() != text; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), text);
}

// Replaces the text of a bound box by typing.
inline void retype(app::frmMain* w, QWidget* box, const QString& text) {
    bringUp(w, box);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
}

// The application window tests: opens frmMain for a candidate as the login does.
class MainWindowTest : public ClientTest {
protected:
    // A new application window for `number`, shown and active (deleted when closed).
    app::frmMain* open(const QString& number) {
        auto* window = new app::frmMain;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->SelectID = number;
        EXPECT_TRUE(showAndActivate(window));
        return window;
    }

    QVariant column(const QString& name, const QString& number) {
        return db.value(QStringLiteral("select [%1] from 考生 where 身份证号码=?").arg(name), {number});
    }

    static QComboBox* list(app::frmMain* w, int index) {
        return find<QComboBox>(w, QStringLiteral("Combo1(%1)").arg(index));
    }

    static void bringUp(app::frmMain* w, QWidget* control) { clienttest::bringUp(w, control); }
    static void choose(app::frmMain* w, QComboBox* box, const QString& text) {
        clienttest::choose(w, box, text);
    }
    static void retype(app::frmMain* w, QWidget* box, const QString& text) {
        clienttest::retype(w, box, text);
    }

    const QString Known = QStringLiteral("15010219850505432X");
    const QString Other = QStringLiteral("150102197707070011");
};

} // namespace clienttest
