/*
 * Lets the reviewer narrow the audit trail and shows the matching rows. Each filter control leads
 * to read(), which builds one filter from the current state of them all and hands the rows to the
 * view. reload() first renews the list of logins and then calls read(). Errors of the database
 * leave through the failed signal.
 */
#include "reviewer/AuditPanel.h"

#include "office/AuditLog.h"
#include "reviewer/AuditView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace reviewer {

namespace {

// These are positions in the scope box, so they must match the order in which the constructor adds
// its items.
constexpr int CandidateScope = 0;
constexpr int ExamScope = 1;

} // namespace

AuditPanel::AuditPanel(office::Database& database, QWidget* parent) : QWidget(parent), database_(database) {
    setObjectName(QStringLiteral("auditPanel"));
    scope_ = new QComboBox(this);
    scope_->setObjectName(QStringLiteral("auditScope"));
    scope_->addItems({QStringLiteral("本考生"), QStringLiteral("全部考生")});
    action_ = new QComboBox(this);
    action_->setObjectName(QStringLiteral("auditAction"));
    // Added without data, so currentData() gives an empty string here, which read() passes on as
    // no restriction.
    action_->addItem(QStringLiteral("全部操作"));
    for (const QString& action : office::AuditLog::actions())
        action_->addItem(action, action);
    login_ = new QComboBox(this);
    login_->setObjectName(QStringLiteral("auditLogin"));
    byDate_ = new QCheckBox(QStringLiteral("日期："), this);
    byDate_->setObjectName(QStringLiteral("auditByDate"));
    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setObjectName(QStringLiteral("auditDate"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    date_->setEnabled(false);
    view_ = new AuditView(this);

    auto* filters = new QHBoxLayout;
    filters->addWidget(scope_);
    filters->addWidget(action_);
    filters->addWidget(login_);
    filters->addWidget(byDate_);
    filters->addWidget(date_);
    filters->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(filters);
    layout->addWidget(view_, 1);

    // Connected only after the boxes have been filled, so that adding their items does not start a
    // query.
    for (QComboBox* box : {scope_, action_, login_})
        connect(box, &QComboBox::currentIndexChanged, this, &AuditPanel::read);
    connect(byDate_, &QCheckBox::toggled, this, [this](bool on) {
        date_->setEnabled(on);
        read();
    });
    connect(date_, &QDateEdit::dateChanged, this, &AuditPanel::read);
    reload();
}

void AuditPanel::setCandidate(const QString& id) {
    candidate_ = id;
    // In the scope of the whole exam the rows do not depend on the candidate, so no query is
    // needed.
    if (scope_->currentIndex() == CandidateScope)
        read();
}

void AuditPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    read();
}

void AuditPanel::reload() {
    const auto logins = office::AuditLog(database_).logins();
    if (!logins) {
        emit failed(logins.message());
        return;
    }
    const QString kept = login_->currentData().toString();
    {
        // Emptying and refilling the box changes its index; unblocked, each change would run
        // read() with a half-built list.
        const QSignalBlocker blocker(login_);
        login_->clear();
        login_->addItem(QStringLiteral("全部登录名"));
        for (const QString& login : *logins)
            login_->addItem(login, login);
        // findData gives -1 for a login no longer listed, and max turns that into 0, the entry for
        // all logins.
        login_->setCurrentIndex(std::max(0, login_->findData(kept)));
    }
    read();
}

void AuditPanel::read() {
    const bool wholeExam = scope_->currentIndex() == ExamScope;
    // An empty candidate in the filter means the whole exam, so with nobody chosen the query must
    // be skipped rather than run.
    if (!wholeExam && candidate_.isEmpty()) {
        view_->showEntries({});
        return;
    }
    office::AuditFilter filter;
    filter.candidate = wholeExam ? QString() : candidate_;
    filter.action = action_->currentData().toString();
    filter.login = login_->currentData().toString();
    if (byDate_->isChecked())
        filter.date = date_->date();
    const auto entries = office::AuditLog(database_).entries(filter);
    if (!entries) {
        // The old rows go, since they would not belong to the filters now set.
        view_->showEntries({});
        emit failed(entries.message());
        return;
    }
    view_->showEntries(*entries);
    view_->scrollToBottom(); // the newest rows
}

} // namespace reviewer
