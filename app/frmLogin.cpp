#include "app/frmLogin.h"

#include "app/CandidateAccounts.h"
#include "app/IdentityNumber.h"
#include "app/LoginThrottle.h"
#include "app/Runtime.h"
#include "app/ServerSignIn.h"
#include "app/Startup.h"
#include "app/WindowStyle.h"
#include "app/frmMain.h"
#include "support/PasswordHash.h"
#include "toolkit/PasswordEcho.h"
#include "toolkit/Twips.h"

#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using toolkit::placeTwips;

namespace app {

namespace {

constexpr qsizetype MinimumPasswordLength = 6; // for a new account; existing ones log in as before

const QString EnterNumber = QStringLiteral("提示:请输入有效身份证号码登录！");
const QString EnterPassword = QStringLiteral("提示:请输入有效密码！");
const QString WrongPassword = QStringLiteral("提示:密码错误,还可尝试%1次！");
const QString PasswordRule = QStringLiteral("至少6位");
const QString TooManyFailures = QStringLiteral("提示:密码错误次数过多,请%1分钟后重试！");
const QString WelcomeNew = QStringLiteral("提示:欢迎报名,请确认密码后登录！");
const QString FoundRow = QStringLiteral("提示:已找到您的报名信息,请输入密码！");
const QString Mismatch = QStringLiteral("提示:两次输入的密码不同,请重新输入！");
const QString CreateFailed = QStringLiteral("提示:申请帐户失败,请联系人事部门！");
const QString PasswordTooShort = QStringLiteral("提示:密码至少需要6位,请重新输入！");
const QString LookupFailed = QStringLiteral("提示:无法查询考生信息,请检查网络后重试！");

// A right-aligned caption that ends just left of the text boxes (at 1680 in the frame).
QLabel* caption(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    placeTwips(label, x, y, 1650 - x, 225);
    return label;
}

QLineEdit* textBox(QWidget* parent, int y) {
    auto* box = new QLineEdit(parent);
    placeTwips(box, 1680, y, 2355, 270);
    return box;
}

} // namespace

frmLogin::frmLogin(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("用户登录"));
    WindowStyle::applyTo(this);
    toolkit::fixWindowSizeTwips(this, 4725, 2295);

    Frame1 = WindowStyle::whiteFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(Frame1, 75, 0, 4575, 1695);

    Label2 = caption(Frame1, QStringLiteral("身份证号码:"), 600, 525);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1 = textBox(Frame1, 480);
    Text1->setObjectName(QStringLiteral("Text1"));

    Label3 = caption(Frame1, QStringLiteral("密码:"), 1140, 885);
    Label3->setObjectName(QStringLiteral("Label3"));
    Text2 = textBox(Frame1, 840);
    Text2->setObjectName(QStringLiteral("Text2"));
    toolkit::setStarEcho(Text2);

    Label4 = caption(Frame1, QStringLiteral("确认密码:"), 780, 1245);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->hide();
    Text3 = textBox(Frame1, 1200);
    Text3->setObjectName(QStringLiteral("Text3"));
    toolkit::setStarEcho(Text3);
    Text3->hide();

    Label1 = new QLabel(EnterNumber, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    WindowStyle::redText(Label1);
    placeTwips(Label1, 120, 1800, 2805, 420);
    fitStatusLine();

    Command1 = new QPushButton(QStringLiteral("登录"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 3000, 1800, 800, 375);
    Command4 = new QPushButton(QStringLiteral("退出"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    placeTwips(Command4, 3795, 1800, 800, 375);

    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::returnPressed, this, &frmLogin::onEnterInText1);
    connect(Text2, &QLineEdit::returnPressed, this, &frmLogin::onEnterInText2);
    connect(Text3, &QLineEdit::returnPressed, this, &frmLogin::logIn);
    connect(Command1, &QPushButton::clicked, this, &frmLogin::logIn);
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);
}

frmMain* frmLogin::mainWindow() const {
    return mainWindow_;
}

bool frmLogin::Load() {
    return Startup::run() == Startup::Outcome::Ready;
}

void frmLogin::showEvent(QShowEvent* event) {
    toolkit::centreOnScreen(this);
    QWidget::showEvent(event);
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window is not leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            identityCheck();
    }
    return QWidget::eventFilter(watched, event);
}

void frmLogin::setStatus(const QString& text) {
    Label1->setText(text);
    fitStatusLine();
}

void frmLogin::fitStatusLine() {
    // The status line wraps within its width; it takes the height its lines need in the face it is
    // set in (a face with a taller line than the design's would cut the second line off), down to the
    // window's edge at most.
    const int designed = toolkit::twips(420);
    const int needed = qMax(Label1->heightForWidth(Label1->width()), 2 * Label1->fontMetrics().lineSpacing());
    Label1->resize(Label1->width(), qBound(designed, needed, height() - Label1->y()));
}

void frmLogin::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && Label1) // the window's font is set before the line exists
        fitStatusLine();
    QWidget::changeEvent(event);
}

void frmLogin::focusSelected(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->setCursorPosition(0);
    box->setSelection(0, int(box->text().size()));
}

void frmLogin::onEnterInText1() {
    if (!Text2->isHidden())
        focusSelected(Text2); // leaving Text1 runs the identity check
    else
        identityCheck();
}

void frmLogin::onEnterInText2() {
    if (!Text3->isHidden())
        focusSelected(Text3);
    else
        logIn();
}

void frmLogin::showConfirmation(bool shown) {
    Label4->setVisible(shown);
    Text3->setVisible(shown);
    // A new account's password has a rule of its own: told before it is typed, not after it fails.
    for (QLineEdit* box : {Text2, Text3}) {
        box->setPlaceholderText(shown ? PasswordRule : QString());
        box->setToolTip(shown ? PasswordRule : QString());
    }
}

void frmLogin::identityCheck() {
    showConfirmation(false);
    const QString number = Text1->text();
    if (!IdentityNumber::loginAccepts(number))
        return;
    const auto lookup = CandidateAccounts(Runtime::db()).find(number, false);
    switch (lookup.result) {
    case CandidateAccounts::Lookup::Result::Failed:
        setStatus(LookupFailed);
        break;
    case CandidateAccounts::Lookup::Result::NotFound:
        showConfirmation(true);
        setStatus(WelcomeNew);
        break;
    case CandidateAccounts::Lookup::Result::Found:
        setStatus(FoundRow);
        focusSelected(Text2);
        break;
    }
}

void frmLogin::logIn() {
    const QString number = Text1->text();
    if (!IdentityNumber::loginAccepts(number)) {
        setStatus(EnterNumber);
        focusSelected(Text1);
        return;
    }
    if (Text2->text().isEmpty()) {
        setStatus(EnterPassword);
        focusSelected(Text2);
        return;
    }
    const CandidateAccounts accounts(Runtime::db());
    const auto lookup = accounts.find(number, true);
    switch (lookup.result) {
    case CandidateAccounts::Lookup::Result::Failed:
        setStatus(LookupFailed);
        return;
    case CandidateAccounts::Lookup::Result::NotFound: {
        // A new account needs a real number, so that the candidate can find it again.
        const QString newNumber = IdentityNumber::withUpperCaseCheck(number);
        if (const QString refusal = IdentityNumber::newAccountRefusal(newNumber); !refusal.isEmpty()) {
            setStatus(refusal);
            focusSelected(Text1);
            return;
        }
        if (Text2->text() != Text3->text()) {
            setStatus(Mismatch);
            focusSelected(Text2);
            return;
        }
        if (Text2->text().toUcs4().size() < MinimumPasswordLength) {
            setStatus(PasswordTooShort);
            focusSelected(Text2);
            return;
        }
        if (accounts.create(newNumber, Text2->text()))
            openMainWindow(newNumber, QString());
        else
            setStatus(CreateFailed);
        return;
    }
    case CandidateAccounts::Lookup::Result::Found: {
        if (ServerSignIn::guards(Runtime::db())) {
            signInOnServer(number);
            return;
        }
        const LoginThrottle throttle(Runtime::db());
        if (const int minutes = throttle.minutesToWait(lookup.number); minutes > 0) {
            setStatus(TooManyFailures.arg(minutes));
            focusSelected(Text2);
            return;
        }
        const support::PasswordHash::Verdict verdict =
            support::PasswordHash::check(Text2->text(), lookup.storedPassword);
        if (!verdict.matches) {
            const int minutes = throttle.recordFailure(lookup.number);
            const std::optional<int> tries = throttle.triesLeft(lookup.number);
            setStatus(minutes > 0 ? TooManyFailures.arg(minutes)
                      : tries     ? WrongPassword.arg(*tries)
                                  : EnterPassword);
            focusSelected(Text2);
            return;
        }
        throttle.clear(lookup.number);
        if (verdict.needsUpgrade)
            accounts.upgradePassword(lookup.number,
                                     Text2->text()); // a failure leaves the old value; login goes on
        openMainWindow(lookup.number, lookup.name);
        return;
    }
    }
}

void frmLogin::signInOnServer(const QString& number) {
    const ServerSignIn::Answer answer = ServerSignIn(Runtime::db()).signIn(number, Text2->text());
    switch (answer.result) {
    case ServerSignIn::Answer::Result::SignedIn: {
        const auto row = CandidateAccounts(Runtime::db()).find(number, true);
        openMainWindow(row.number.isEmpty() ? number : row.number, row.name);
        return;
    }
    case ServerSignIn::Answer::Result::WrongPassword:
        setStatus(WrongPassword.arg(answer.triesLeft));
        break;
    case ServerSignIn::Answer::Result::Locked:
        setStatus(TooManyFailures.arg(answer.minutesLeft));
        break;
    case ServerSignIn::Answer::Result::NoAccount:
    case ServerSignIn::Answer::Result::Failed:
        setStatus(LookupFailed);
        break;
    }
    focusSelected(Text2);
}

void frmLogin::openMainWindow(const QString& number, const QString& name) {
    auto* window = new frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->SelectID = number;
    if (!name.isEmpty())
        window->setWindowTitle(window->windowTitle() + QStringLiteral(",欢迎您:[") + name + u']');
    mainWindow_ = window;
    window->show();
    close();
}

} // namespace app
