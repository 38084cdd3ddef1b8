#pragma once

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

class frmMain;

// The login window: the candidate types his identity-card number and password; a number without a
// row in 考生 gets a confirmation box and a new account. On success the application window opens with
// the number as its SelectID and this window closes.
class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    // The load step: start-up. False when it failed; its box has been shown and the program must end
    // without showing any window.
    bool Load();

    // The application window this login opened (nullptr before a successful login).
    frmMain* mainWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void identityCheck();
    // Shows or hides the confirmation row of a new account, with the new password's rule as a hint.
    void showConfirmation(bool shown);
    void logIn();
    void onEnterInText1();
    void onEnterInText2();
    // Where the server guards the rows: the password proven to the server, which counts the wrong ones.
    void signInOnServer(const QString& number);
    void openMainWindow(const QString& number, const QString& name);
    void setStatus(const QString& text);
    void fitStatusLine();
    static void focusSelected(QLineEdit* box);

    // The controls, each with its name as objectName (which is how tests find them).
    QFrame* Frame1;
    QLabel* Label1 = nullptr; // status line
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Text1;      // identity-card number
    QLineEdit* Text2;      // password
    QLineEdit* Text3;      // password again, for a new account
    QPushButton* Command1; // 登录
    QPushButton* Command4; // 退出

    QPointer<frmMain> mainWindow_;
};

} // namespace app
