/*
 * Joins the candidate list, the application with its decision controls and the other tabs into one
 * window, and carries out what they ask for by signal. The list drives it: a new current candidate
 * goes to showCandidate(), which loads the record and keeps what the decisions need, namely the
 * id, the name, the missing items and the application as shown. pass() and fail() hand that to the
 * office's review, then move the list on, which leads back to showCandidate(). One signing key,
 * held here, serves the decisions, the rooms and the exam tab. Results end in the status line,
 * failures also in a message box.
 */
#include "reviewer/ReviewWindow.h"

#include "office/AuditLog.h"
#include "office/Candidates.h"
#include "office/CommonReasons.h"
#include "office/Completeness.h"
#include "office/DecidedApplication.h"
#include "office/FieldRules.h"
#include "office/ListExport.h"
#include "office/Review.h"
#include "office/RoomTickets.h"
#include "office/SignInSheet.h"
#include "office/SigningKey.h"
#include "platform/Settings.h"
#include "reviewer/ApplicationView.h"
#include "reviewer/AuditPanel.h"
#include "reviewer/BusyCursor.h"
#include "reviewer/CandidateListPanel.h"
#include "reviewer/Controls.h"
#include "reviewer/DecisionPanel.h"
#include "reviewer/DoorPanel.h"
#include "reviewer/ExamPanel.h"
#include "reviewer/ReviewMenuBar.h"
#include "reviewer/RoomsPanel.h"
#include "reviewer/RulesPanel.h"
#include "reviewer/SeveralDecisions.h"
#include "toolkit/FileDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reviewer {

// Qt::Window makes this a window of its own even when it is given a parent.
ReviewWindow::ReviewWindow(office::Database& database, QWidget* parent)
    : QWidget(parent, Qt::Window), database_(database) {
    setObjectName(QStringLiteral("ReviewWindow"));
    setWindowTitle(QStringLiteral("青岚 · 人事部门审核"));

    list_ = new CandidateListPanel(database_, this);
    application_ = new ApplicationView(this);
    decision_ = new DecisionPanel(this);
    rooms_ = new RoomsPanel(database_, this);
    exam_ = new ExamPanel(database_, this);
    audit_ = new AuditPanel(database_, this);
    door_ = new DoorPanel(database_, this);

    auto* applicationTab = new QWidget(this);
    auto* applicationLayout = new QVBoxLayout(applicationTab);
    applicationLayout->addWidget(application_, 1);
    applicationLayout->addWidget(decision_);

    panels_ = new QTabWidget(this);
    panels_->setObjectName(QStringLiteral("panels"));
    panels_->addTab(applicationTab, QStringLiteral("报名表"));
    panels_->addTab(rooms_, QStringLiteral("考场"));
    panels_->addTab(exam_, QStringLiteral("考试"));
    auto* rules = new RulesPanel(database_, this);
    panels_->addTab(rules, QStringLiteral("填写规则"));
    connect(rules, &RulesPanel::changed, this, [this] { setStatus(QStringLiteral("填写规则已保存。")); });
    panels_->addTab(audit_, QStringLiteral("操作记录"));
    panels_->addTab(door_, QStringLiteral("签到"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(list_);
    splitter->addWidget(panels_);
    // The list takes the width gained when the window grows; the tabs keep theirs.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    keyStatus_ = new QLabel(this);
    keyStatus_->setObjectName(QStringLiteral("keyStatus"));
    chooseKey_ = reviewer::button("chooseKey", QStringLiteral("签名密钥…"), this,
                                  QStringLiteral("选择人事部门的私钥文件，审核通过和安排座位时用它签名"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(keyStatus_);
    bottom->addWidget(chooseKey_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    // Comes after the tabs are filled, because buildMenus() looks up the first tab and takes the
    // panels' pointers at once. The layout holds the bar, as a plain QWidget has no place for one.
    layout->setMenuBar(buildMenus());

    connect(list_, &CandidateListPanel::currentChanged, this, &ReviewWindow::showCandidate);
    connect(decision_, &DecisionPanel::passRequested, this, &ReviewWindow::pass);
    connect(decision_, &DecisionPanel::failRequested, this, &ReviewWindow::fail);
    connect(decision_, &DecisionPanel::saveReasonRequested, this, &ReviewWindow::saveReason);
    connect(decision_, &DecisionPanel::removeReasonRequested, this, &ReviewWindow::removeReason);
    connect(rooms_, &RoomsPanel::seatsChanged, this, [this](const QString& done) {
        // The status is set after the refresh, since showing the candidate again may itself write
        // a failure there.
        list_->refresh(); // shows the current candidate again
        setStatus(done);
    });
    connect(rooms_, &RoomsPanel::failed, this, &ReviewWindow::showFailure);
    connect(rooms_, &RoomsPanel::roomAdded, this, &ReviewWindow::setStatus);
    connect(chooseKey_, &QPushButton::clicked, this, [this] {
        int filter = 0;
        const QString file = toolkit::getOpenFileName(
            this, {QStringLiteral("私钥文件 (*.key)"), QStringLiteral("所有文件 (*)")}, filter);
        // A cancelled dialog gives an empty name and leaves the present key in use.
        if (!file.isEmpty() && useKey(file))
            setStatus(QStringLiteral("审核决定将用所选密钥签名。"));
    });
    // The panels get a way to ask for the signer, not the signer itself, so a key chosen later
    // reaches them without being set again.
    rooms_->setSigner([this] { return signer(); });
    exam_->setSigner([this] { return signer(); });
    connect(list_, &CandidateListPanel::exportRequested, this, &ReviewWindow::exportList);
    connect(list_, &CandidateListPanel::refreshRequested, this, &ReviewWindow::refresh);
    connect(list_, &CandidateListPanel::printTicketsRequested, this, &ReviewWindow::printSelectedTickets);
    connect(rooms_, &RoomsPanel::printRoomRequested, this, &ReviewWindow::printRoomTickets);
    connect(door_, &DoorPanel::signInSheetRequested, this, &ReviewWindow::printSignInSheet);
    connect(door_, &DoorPanel::failed, this, &ReviewWindow::showFailure);
    connect(audit_, &AuditPanel::failed, this, &ReviewWindow::showFailure);
    connect(exam_, &ExamPanel::saved, this, &ReviewWindow::setStatus);

    keyStatus_->setText(QStringLiteral("未设置签名密钥"));
    // With no file in the settings the window starts without a key and without an error. If the
    // file cannot be read, useKey() reports it and the label keeps saying that no key is set.
    if (const QString file = office::SigningKey::settingFile(); !file.isEmpty())
        useKey(file);
    loadReasons();
    // Runs after the signals are connected, so that the selection made here reaches
    // showCandidate(). With nobody awaiting review the first row is taken.
    if (!list_->moveToNextAwaitingReview(true))
        list_->selectRow(0);
    list_->focusList(); // the arrow keys move through the list from the start
    // As wide as the form's pages beside the list where the screen allows; never beyond the screen.
    const QSize wanted(1500, 720);
    // On a screen with 1366×728 available the window becomes 1366×720: each side is limited by
    // itself.
    resize(screen() ? wanted.boundedTo(screen()->availableGeometry().size()) : wanted);
}

// Creates the menu bar and ties each command to the method that the matching button or signal also
// uses, so that both ways follow the same checks. Call it once, after the panels exist.
ReviewMenuBar* ReviewWindow::buildMenus() {
    // `tab` is captured by value, because the command runs long after this call has returned.
    const auto showTab = [this](QWidget* tab) { return [this, tab] { panels_->setCurrentWidget(tab); }; };
    using Command = ReviewMenuBar::Command;
    menus_ = new ReviewMenuBar(
        {{QStringLiteral("文件"),
          {Command{"actionExport", QStringLiteral("导出CSV…"), QKeySequence(Qt::CTRL | Qt::Key_E),
                   [this] { exportList(); }},
           Command{"actionPrintTickets", QStringLiteral("打印所选考生的准考证"), QKeySequence::Print,
                   [this] { printSelectedTickets(false); }},
           Command{"actionTicketsPdf", QStringLiteral("所选考生的准考证存为PDF…"),
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), [this] { printSelectedTickets(true); }},
           Command{"actionChooseKey", QStringLiteral("签名密钥…"), QKeySequence(Qt::CTRL | Qt::Key_K),
                   [this] { chooseKey_->click(); }},
           Command{"actionClose", QStringLiteral("关闭"), QKeySequence(Qt::CTRL | Qt::Key_W),
                   [this] { close(); }}}},
         {QStringLiteral("审核"),
          {Command{"actionPass", QStringLiteral("通过"), QKeySequence(Qt::Key_F8), [this] { pass(); }},
           Command{"actionFail", QStringLiteral("不通过"), QKeySequence(Qt::Key_F9),
                   [this] { fail(decision_->reason()); }},
           Command{"actionNext", QStringLiteral("下一个待审核"), QKeySequence(Qt::Key_F3),
                   [this] { nextAwaitingReview(); }},
           Command{"actionRefresh", QStringLiteral("刷新"), QKeySequence(Qt::Key_F5), [this] { refresh(); }},
           Command{"actionFind", QStringLiteral("查找考生"), QKeySequence::Find,
                   [this] { list_->focusSearch(); }},
           Command{"actionApplicationTab", QStringLiteral("报名表"), QKeySequence(Qt::CTRL | Qt::Key_1),
                   showTab(panels_->widget(0))},
           Command{"actionAuditTab", QStringLiteral("操作记录"), QKeySequence(Qt::CTRL | Qt::Key_4),
                   showTab(audit_)}}},
         {QStringLiteral("考场"),
          {Command{"actionRoomsTab", QStringLiteral("考场和座位"), QKeySequence(Qt::CTRL | Qt::Key_2),
                   showTab(rooms_)},
           Command{"actionAutoSeat", QStringLiteral("自动安排座位…"), QKeySequence(),
                   [this] {
                       // The tab comes to the front first, so that the preview opens over the
                       // rooms it concerns.
                       panels_->setCurrentWidget(rooms_);
                       rooms_->previewSeating();
                   }},
           Command{"actionExamTab", QStringLiteral("考试参数"), QKeySequence(Qt::CTRL | Qt::Key_3),
                   showTab(exam_)},
           Command{"actionDoorTab", QStringLiteral("签到"), QKeySequence(Qt::CTRL | Qt::Key_5),
                   showTab(door_)}}},
         {QStringLiteral("帮助"),
          {Command{"actionShortcuts", QStringLiteral("快捷键"), QKeySequence::HelpContents,
                   [this] {
                       // menus_ is read when the command runs, by which time the assignment above
                       // is complete.
                       toolkit::showMessage(menus_->shortcuts(), toolkit::MsgIcon::Information,
                                            toolkit::MsgButtons::Ok, QStringLiteral("快捷键"), this);
                   }},
           Command{
               "actionAbout", QStringLiteral("关于"), QKeySequence(),
               [this] {
                   toolkit::showMessage(
                       QStringLiteral("青岚 · 人事部门审核 %1").arg(QCoreApplication::applicationVersion()),
                       toolkit::MsgIcon::Information, toolkit::MsgButtons::Ok, QStringLiteral("关于"), this);
               }}}}},
        this);
    return menus_;
}

// Loads a candidate into the application, rooms and audit tabs, and sets what pass() and fail()
// rely on. An empty id, as when no row is current, empties the tabs.
void ReviewWindow::showCandidate(const QString& id) {
    current_ = id;
    currentName_.clear();
    currentMissing_.clear();
    // Everything kept of the previous candidate is dropped before the read. If that fails, shown_
    // is empty and the decision is off, so pass() and fail() cannot act on the new id with the old
    // data.
    shown_.reset();
    decision_->setDecidable(false);
    rooms_->setCandidate(QString(), QString());
    if (id.isEmpty()) {
        application_->clear();
        audit_->setCandidate(QString());
        return;
    }
    const auto found = office::Candidates(database_).findWithPhoto(id);
    if (!found) {
        application_->clear();
        audit_->setCandidate(QString());
        showFailure(found.message());
        return;
    }
    const office::CandidateRecord& record = found->record;
    const auto required = office::FieldRules(database_).required();
    // Without the rules the candidate is still shown: the failure is reported and the check goes
    // on with an empty list of required fields.
    if (!required)
        showFailure(required.message());
    // Kept for pass(), which asks again before it passes an incomplete application.
    currentMissing_ = office::Completeness::missing(record.application, !found->photo.isEmpty(),
                                                    required ? *required : QStringList());
    application_->showCandidate(*found, currentMissing_);
    // The last decided application is compared with the present one, to show what has changed
    // since. A failure here costs only that comparison; the rest is shown.
    if (const auto decided = office::DecidedApplication::last(database_, id); decided)
        application_->showChanges(*decided, *found);
    else
        showFailure(decided.message());
    // Keeps the application as the reviewer sees it. It goes along with the decision, so that the
    // office can refuse one made on a version that is out of date; see refused().
    shown_ = office::ShownApplication::of(*found);
    // The name is found by its column, not its position, and has to be known before rooms_ gets it
    // below.
    for (const auto& [field, value] : record.application)
        if (field.column == QStringLiteral("姓名"))
            currentName_ = value;
    // What has not been submitted can be looked at but not decided.
    decision_->setDecidable(record.state != office::CandidateState::NotSubmitted);
    rooms_->setCandidate(id, currentName_, record.room, record.seat);
    audit_->setCandidate(id);
    const auto entries = office::AuditLog(database_).entries(id);
    // Walks from the end of the entries and stops at the first review found, so later entries of
    // other kinds are passed over. With review, seat, seat the first entry is shown.
    if (entries)
        for (auto e = entries->crbegin(); e != entries->crend(); ++e)
            if (e->action == office::AuditLog::review()) {
                application_->showLastReview(*e);
                break;
            }
}

// Passes the current candidate, or the whole selection when more than one row is selected.
void ReviewWindow::pass() {
    if (list_->selectedIds().size() > 1) {
        decideSelected(true, QString());
        return;
    }
    // F8 reaches this method whatever the state of the decision panel, so the conditions are
    // checked again here.
    if (current_.isEmpty() || !shown_ || !decision_->isDecidable())
        return;
    // Missing items do not forbid a pass; they need a Yes. Any other answer leaves the candidate
    // undecided and says so in the status line.
    if (!currentMissing_.isEmpty() &&
        toolkit::showMessage(
            QStringLiteral("%1 %2 的报名表不完整（%3），确定审核通过吗？")
                .arg(currentName_, current_, office::Completeness::describe(currentMissing_)),
            toolkit::MsgIcon::Question, toolkit::MsgButtons::YesNo, QStringLiteral("报名表不完整"),
            this) != toolkit::MsgAnswer::Yes) {
        setStatus(QStringLiteral("未审核：%1 %2 的报名表不完整。").arg(currentName_, current_));
        return;
    }
    const auto result = office::Review(database_, signer()).pass(current_, shown_);
    // On failure the list does not move on, so the candidate concerned stays in view.
    if (!result) {
        refused(result.failure());
        return;
    }
    afterDecision(QStringLiteral("已审核通过：%1 %2").arg(currentName_, current_));
}

// Fails the current candidate or the selection. The reason is required in both cases and is stored
// without surrounding blanks.
void ReviewWindow::fail(const QString& reason) {
    const bool several = list_->selectedIds().size() > 1;
    // With several selected, the state of the current candidate alone does not decide, so this
    // check is skipped.
    if (!several && (current_.isEmpty() || !shown_ || !decision_->isDecidable()))
        return;
    // A reason of blanks counts as none; the focus goes to the field where it is to be entered.
    if (reason.trimmed().isEmpty()) {
        setStatus(QStringLiteral("请选择或填写不通过的理由。"));
        decision_->focusReason();
        return;
    }
    if (several) {
        decideSelected(false, reason.trimmed());
        return;
    }
    const auto result = office::Review(database_, signer()).fail(current_, reason.trimmed(), shown_);
    if (!result) {
        refused(result.failure());
        return;
    }
    // Cleared only after success: after a refusal the reason stays and need not be typed again.
    decision_->clearReason();
    afterDecision(
        QStringLiteral("已审核不通过：%1 %2，理由：%3").arg(currentName_, current_, reason.trimmed()));
}

// Decides all selected candidates at once through decideSeveral(). It also gets the current id
// with shown_, as that is the one application the reviewer has open.
void ReviewWindow::decideSelected(bool passed, const QString& reason) {
    const reviewer::SeveralDecided outcome = reviewer::decideSeveral(
        database_, signer(), list_->selectedLines(), current_, shown_, passed, reason, this);
    // A failure ends here, with the typed reason left in place.
    if (outcome.failure) {
        showFailure(outcome.failure->message);
        return;
    }
    // The list is read again only if something was decided; the status is set afterwards, so that
    // it is the last message to stand.
    if (outcome.decided) {
        if (!passed)
            decision_->clearReason();
        list_->refresh();
    }
    if (!outcome.status.isEmpty())
        setStatus(outcome.status);
    list_->focusList();
}

// Reports a decision that the office did not accept. If the application has changed since it was
// shown, reading it again renews shown_ as well, and the reviewer can decide on the present
// version.
void ReviewWindow::refused(const office::Failure& failure) {
    showFailure(failure.message);
    if (office::ShownApplication::isOutOfDate(failure))
        list_->refresh(); // shows him again as he is now, and his state in the list
}

void ReviewWindow::afterDecision(const QString& done) {
    // A copy is needed: moving on calls showCandidate(), which overwrites current_.
    const QString decided = current_;
    list_->moveOnAfterDecision();
    // If the list is still on the same candidate, there was no other to move to, and the message
    // says that none awaits review.
    setStatus(done + (list_->currentId() == decided ? QStringLiteral("。没有待审核的考生了。")
                                                    : QStringLiteral("。")));
    list_->focusList();
}

void ReviewWindow::refresh() {
    // The rooms first: the candidate shown again may sit in a room added meanwhile.
    rooms_->reload();
    list_->refresh(); // shows the current candidate again
    // Puts the stored values back into the exam tab's fields; anything typed there and not saved
    // is lost.
    exam_->reload();
    door_->reload();
    audit_->reload();
    loadReasons();
}

void ReviewWindow::nextAwaitingReview() {
    if (!list_->moveToNextAwaitingReview())
        setStatus(QStringLiteral("列表中没有待审核的考生。"));
}

// Gives the signer with the chosen key, or one without a key that carries the hint where to choose
// it. Callers therefore need not check for a key first.
office::DecisionSigner ReviewWindow::signer() const {
    if (signer_)
        return *signer_;
    return office::DecisionSigner::withoutKey(
        QStringLiteral("请先用窗口右下方的“签名密钥…”选择人事部门的私钥文件。"));
}

bool ReviewWindow::useKey(const QString& file) {
    // The file is read before signer_ is touched, so an unreadable one leaves the earlier key and
    // its label in force.
    auto key = office::SigningKey::read(file);
    if (!key) {
        showFailure(QStringLiteral("读取签名密钥失败：") + key.message());
        return false;
    }
    signer_.emplace(std::move(key).value());
    keyStatus_->setText(QStringLiteral("签名密钥：") + QDir::toNativeSeparators(file));
    return true;
}

// Exports by the list's present filter and order, not by its selection.
void ReviewWindow::exportList() {
    const QString path =
        toolkit::getSaveFileName(this, {QStringLiteral("CSV 文件 (*.csv)")}, QStringLiteral("考生名单.csv"));
    if (path.isEmpty())
        return;
    // Created after the dialog has closed, so the busy cursor covers the writing alone.
    const BusyCursor busy;
    const auto written = office::ListExport(database_).writeCsv(path, list_->filter(), list_->order());
    if (!written) {
        showFailure(written.message());
        return;
    }
    setStatus(QStringLiteral("已导出 %1 名考生到 %2。").arg(*written).arg(QDir::toNativeSeparators(path)));
}

// The common path of ticket printing: finds the target, lets `print` do the work and reports the
// counts. The callback runs before this method returns, so callers may capture their locals by
// reference.
void ReviewWindow::outputTickets(
    bool pdf, const QString& suggested,
    const std::function<office::Result<office::PrintedTickets>(const QString& target)>& print) {
    const std::optional<QString> target = outputTarget(pdf, suggested);
    // No target means that the save dialog was cancelled, which is not an error.
    if (!target)
        return;
    const BusyCursor busy;
    const office::Result<office::PrintedTickets> printed = print(*target);
    if (!printed) {
        showFailure(printed.message());
        return;
    }
    // mid(4) drops the prefix "pdf:" that outputTarget() puts in front: "pdf:/tmp/a.pdf" is shown
    // as /tmp/a.pdf. The two have to be changed together.
    QString status = pdf ? QStringLiteral("已把 %1 张准考证保存到 %2。")
                               .arg(printed->printed)
                               .arg(QDir::toNativeSeparators(target->mid(4)))
                         : QStringLiteral("已打印 %1 张准考证。").arg(printed->printed);
    // Candidates marked as passed but without a valid signature get no ticket. That is also said
    // in a message box, because the status line alone is easily overlooked.
    if (printed->unverified == 0) {
        setStatus(status);
        return;
    }
    status +=
        QStringLiteral("%1 名考生未验证（标为审核通过，但没有有效的后台签名），没有准考证：请重新审核。")
            .arg(printed->unverified);
    setStatus(status);
    toolkit::showMessage(status, toolkit::MsgIcon::Warning, toolkit::MsgButtons::Ok,
                         QStringLiteral("提示信息"), this);
}

// Gives the target string for the office's printing: the printer from the settings, or "pdf:" and
// the chosen path. An empty optional means cancelled, which differs from any string the settings
// return.
std::optional<QString> ReviewWindow::outputTarget(bool pdf, const QString& suggested) {
    if (!pdf)
        return platform::Settings::printer();
    const QString path = toolkit::getSaveFileName(this, {QStringLiteral("PDF 文件 (*.pdf)")}, suggested);
    if (path.isEmpty())
        return std::nullopt;
    return QStringLiteral("pdf:") + path;
}

// Prints one room's sign-in sheet, or saves it as a PDF. Unlike the ticket methods it gets back a
// single number, the candidates on the sheet.
void ReviewWindow::printSignInSheet(int room, bool pdf) {
    const std::optional<QString> target = outputTarget(pdf, QStringLiteral("签到表-考场%1.pdf").arg(room));
    if (!target)
        return;
    const BusyCursor busy;
    const office::Result<int> printed = office::SignInSheet(database_).print(room, *target);
    if (!printed) {
        showFailure(printed.message());
        return;
    }
    setStatus(pdf ? QStringLiteral("已把考场 %1 的签到表（%2 名考生）保存到 %3。")
                        .arg(room)
                        .arg(*printed)
                        .arg(QDir::toNativeSeparators(target->mid(4)))
                  : QStringLiteral("已打印考场 %1 的签到表（%2 名考生）。").arg(room).arg(*printed));
}

void ReviewWindow::printSelectedTickets(bool pdf) {
    const QStringList ids = list_->selectedIds();
    // Checked before the target is asked for, so that no save dialog opens for nothing.
    if (ids.isEmpty()) {
        setStatus(QStringLiteral("请先在列表中选择考生。"));
        return;
    }
    outputTickets(pdf, QStringLiteral("准考证.pdf"), [&](const QString& target) {
        return office::RoomTickets(database_).printCandidates(ids, target);
    });
}

// Takes the tickets of one room whatever is selected in the list; the room's number goes into the
// suggested file name.
void ReviewWindow::printRoomTickets(int room, bool pdf) {
    outputTickets(pdf, QStringLiteral("准考证-考场%1.pdf").arg(room),
                  [&](const QString& target) { return office::RoomTickets(database_).print(room, target); });
}

// Fills the decision panel's reasons from the database. If that fails, the panel keeps the ones it
// has.
void ReviewWindow::loadReasons() {
    const auto reasons = office::CommonReasons(database_).list();
    if (reasons)
        decision_->setReasons(*reasons);
    else
        showFailure(reasons.message());
}

void ReviewWindow::saveReason(const QString& reason) {
    const auto result = office::CommonReasons(database_).add(reason);
    if (!result) {
        showFailure(result.message());
        return;
    }
    // Read back from the database instead of being added by hand, so the panel offers what is
    // stored.
    loadReasons();
    setStatus(QStringLiteral("已加入常用理由：") + reason);
}

void ReviewWindow::removeReason(const QString& reason) {
    const auto result = office::CommonReasons(database_).remove(reason);
    if (!result) {
        showFailure(result.message());
        return;
    }
    // The reason field is emptied before the remaining reasons are loaded; on a failure above it
    // stays as it was.
    decision_->clearReason();
    loadReasons();
    setStatus(QStringLiteral("已删除常用理由：") + reason);
}

void ReviewWindow::setStatus(const QString& text) {
    status_->setText(text);
}

// Writes the status line before the box opens, so the message can still be read there once the box
// is closed, until the next status replaces it.
void ReviewWindow::showFailure(const QString& message) {
    setStatus(message);
    reviewer::showError(message, this);
}

} // namespace reviewer
