#include "reviewer/ReviewWindow.h"

#include "office/AuditLog.h"
#include "office/Candidates.h"
#include "office/CommonReasons.h"
#include "office/ListExport.h"
#include "office/Review.h"
#include "office/RoomTickets.h"
#include "office/SigningKey.h"
#include "platform/Settings.h"
#include "reviewer/ApplicationView.h"
#include "reviewer/AuditView.h"
#include "reviewer/BusyCursor.h"
#include "reviewer/CandidateListPanel.h"
#include "reviewer/DecisionPanel.h"
#include "reviewer/ExamPanel.h"
#include "reviewer/RoomsPanel.h"
#include "toolkit/FileDialog.h"
#include "toolkit/MessageBox.h"

#include "reviewer/CandidateListModel.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

ReviewWindow::ReviewWindow(office::Database& database, QWidget* parent)
    : QWidget(parent, Qt::Window), database_(database) {
    setObjectName(QStringLiteral("ReviewWindow"));
    setWindowTitle(QStringLiteral("青岚 · 人事部门审核"));

    list = new CandidateListPanel(database_, this);
    application = new ApplicationView(this);
    decision = new DecisionPanel(this);
    rooms = new RoomsPanel(database_, this);
    exam = new ExamPanel(database_, this);
    audit = new AuditView(this);

    auto* applicationTab = new QWidget(this);
    auto* applicationLayout = new QVBoxLayout(applicationTab);
    applicationLayout->addWidget(application, 1);
    applicationLayout->addWidget(decision);

    panels = new QTabWidget(this);
    panels->setObjectName(QStringLiteral("panels"));
    panels->addTab(applicationTab, QStringLiteral("报名表"));
    panels->addTab(rooms, QStringLiteral("考场"));
    panels->addTab(exam, QStringLiteral("考试"));
    panels->addTab(audit, QStringLiteral("操作记录"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(list);
    splitter->addWidget(panels);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);

    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    keyStatus = new QLabel(this);
    keyStatus->setObjectName(QStringLiteral("keyStatus"));
    chooseKey = new QPushButton(QStringLiteral("签名密钥…"), this);
    chooseKey->setObjectName(QStringLiteral("chooseKey"));
    chooseKey->setToolTip(QStringLiteral("选择人事部门的私钥文件，审核通过和安排座位时用它签名"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status, 1);
    bottom->addWidget(keyStatus);
    bottom->addWidget(chooseKey);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    const auto key = [this](const QKeySequence& sequence, auto slot) {
        auto* shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::Key_F8), [this] { pass(); });
    key(QKeySequence(Qt::Key_F9), [this] { fail(decision->reason()); });
    key(QKeySequence(Qt::Key_F3), [this] { nextAwaitingReview(); });
    key(QKeySequence(Qt::Key_F5), [this] { refresh(); });
    key(QKeySequence::Find, [this] {
        list->search->setFocus();
        list->search->selectAll();
    });

    connect(list, &CandidateListPanel::currentChanged, this, &ReviewWindow::showCandidate);
    connect(decision, &DecisionPanel::passRequested, this, &ReviewWindow::pass);
    connect(decision, &DecisionPanel::failRequested, this, &ReviewWindow::fail);
    connect(decision, &DecisionPanel::saveReasonRequested, this, &ReviewWindow::saveReason);
    connect(decision, &DecisionPanel::removeReasonRequested, this, &ReviewWindow::removeReason);
    connect(rooms, &RoomsPanel::seatsChanged, this, [this](const QString& done) {
        list->refresh();
        showCandidate(list->currentId());
        setStatus(done);
    });
    connect(rooms, &RoomsPanel::failed, this, &ReviewWindow::showFailure);
    connect(chooseKey, &QPushButton::clicked, this, [this] {
        int filter = 0;
        const QString file = toolkit::getOpenFileName(
            this, {QStringLiteral("私钥文件 (*.key)"), QStringLiteral("所有文件 (*)")}, filter);
        if (!file.isEmpty() && useKey(file))
            setStatus(QStringLiteral("审核决定将用所选密钥签名。"));
    });
    rooms->setSigner([this] { return signer(); });
    connect(list->exportButton, &QPushButton::clicked, this, &ReviewWindow::exportList);
    connect(list->refreshButton, &QPushButton::clicked, this, &ReviewWindow::refresh);
    connect(list->printButton, &QPushButton::clicked, this, [this] { printSelectedTickets(false); });
    connect(list->pdfButton, &QPushButton::clicked, this, [this] { printSelectedTickets(true); });
    connect(rooms, &RoomsPanel::printRoomRequested, this, &ReviewWindow::printRoomTickets);
    connect(exam, &ExamPanel::changed, this, [this] { setStatus(QStringLiteral("考试参数已保存。")); });

    keyStatus->setText(QStringLiteral("未设置签名密钥"));
    if (const QString file = office::SigningKey::settingFile(); !file.isEmpty())
        useKey(file);
    loadReasons();
    if (!list->moveToNextAwaitingReview(true))
        list->selectRow(0);
    list->table->setFocus(); // the arrow keys move through the list from the start
    resize(1500, 720);
}

void ReviewWindow::showCandidate(const QString& id) {
    current_ = id;
    currentName_.clear();
    decision->setDecidable(false);
    rooms->setCandidate(QString(), QString());
    if (id.isEmpty()) {
        application->clear();
        audit->showEntries({});
        return;
    }
    office::Candidates candidates(database_);
    const auto record = candidates.find(id);
    if (!record) {
        application->clear();
        audit->showEntries({});
        showFailure(record.message());
        return;
    }
    const auto photo = candidates.photo(id);
    application->showCandidate(*record, photo ? *photo : QByteArray());
    for (const auto& [field, value] : record->application)
        if (field.column == QStringLiteral("姓名"))
            currentName_ = value;
    decision->setDecidable(record->state != office::CandidateState::NotSubmitted);
    rooms->setCandidate(id, currentName_);
    const auto entries = office::AuditLog(database_).entries(id);
    audit->showEntries(entries ? *entries : QList<office::AuditEntry>());
    if (entries)
        for (auto e = entries->crbegin(); e != entries->crend(); ++e)
            if (e->action == office::AuditLog::review()) {
                application->decision->setText(application->decision->text() +
                                               QStringLiteral("\n上次审核：%1，%2（%3）：%4")
                                                   .arg(e->time, e->login, e->systemUser, e->newValue));
                break;
            }
}

void ReviewWindow::pass() {
    if (current_.isEmpty() || !decision->passButton->isEnabled())
        return;
    const auto result = office::Review(database_, signer()).pass(current_);
    if (!result) {
        showFailure(result.message());
        return;
    }
    afterDecision(QStringLiteral("已审核通过：%1 %2").arg(currentName_, current_));
}

void ReviewWindow::fail(const QString& reason) {
    if (current_.isEmpty() || !decision->failButton->isEnabled())
        return;
    if (reason.trimmed().isEmpty()) {
        setStatus(QStringLiteral("请选择或填写不通过的理由。"));
        decision->reasonBox->setFocus();
        return;
    }
    const auto result = office::Review(database_, signer()).fail(current_, reason.trimmed());
    if (!result) {
        showFailure(result.message());
        return;
    }
    decision->clearReason();
    afterDecision(
        QStringLiteral("已审核不通过：%1 %2，理由：%3").arg(currentName_, current_, reason.trimmed()));
}

void ReviewWindow::afterDecision(const QString& done) {
    const QString decided = current_;
    list->refresh();
    if (!list->moveToNextAwaitingReview(true))
        showCandidate(list->currentId());
    setStatus(done + (list->currentId() == decided ? QStringLiteral("。没有待审核的考生了。")
                                                   : QStringLiteral("。")));
    list->table->setFocus();
}

void ReviewWindow::refresh() {
    list->refresh();
    showCandidate(list->currentId());
    rooms->reload();
    loadReasons();
}

void ReviewWindow::nextAwaitingReview() {
    if (!list->moveToNextAwaitingReview())
        setStatus(QStringLiteral("列表中没有待审核的考生。"));
}

bool ReviewWindow::useKey(const QString& file) {
    auto key = office::SigningKey::read(file);
    if (!key) {
        showFailure(QStringLiteral("读取签名密钥失败：") + key.message());
        return false;
    }
    signer_.emplace(std::move(key).value());
    keyStatus->setText(QStringLiteral("签名密钥：") + QDir::toNativeSeparators(file));
    return true;
}

void ReviewWindow::exportList() {
    const QString path =
        toolkit::getSaveFileName(this, {QStringLiteral("CSV 文件 (*.csv)")}, QStringLiteral("考生名单.csv"));
    if (path.isEmpty())
        return;
    const CandidateListModel& model = list->model();
    const BusyCursor busy;
    const auto written = office::ListExport(database_).writeCsv(path, model.filter(), model.order());
    if (!written) {
        showFailure(written.message());
        return;
    }
    setStatus(QStringLiteral("已导出 %1 名考生到 %2。").arg(*written).arg(QDir::toNativeSeparators(path)));
}

void ReviewWindow::outputTickets(bool pdf, const QString& suggested,
                                 const std::function<office::Result<int>(const QString& target)>& print) {
    QString target = platform::Settings::printer();
    if (pdf) {
        const QString path = toolkit::getSaveFileName(this, {QStringLiteral("PDF 文件 (*.pdf)")}, suggested);
        if (path.isEmpty())
            return;
        target = QStringLiteral("pdf:") + path;
    }
    const BusyCursor busy;
    const office::Result<int> printed = print(target);
    if (!printed) {
        showFailure(printed.message());
        return;
    }
    setStatus(pdf ? QStringLiteral("已把 %1 张准考证保存到 %2。")
                        .arg(*printed)
                        .arg(QDir::toNativeSeparators(target.mid(4)))
                  : QStringLiteral("已打印 %1 张准考证。").arg(*printed));
}

void ReviewWindow::printSelectedTickets(bool pdf) {
    const QStringList ids = list->selectedIds();
    if (ids.isEmpty()) {
        setStatus(QStringLiteral("请先在列表中选择考生。"));
        return;
    }
    outputTickets(pdf, QStringLiteral("准考证.pdf"), [&](const QString& target) {
        return office::RoomTickets(database_).printCandidates(ids, target);
    });
}

void ReviewWindow::printRoomTickets(int room, bool pdf) {
    outputTickets(pdf, QStringLiteral("准考证-考场%1.pdf").arg(room),
                  [&](const QString& target) { return office::RoomTickets(database_).print(room, target); });
}

void ReviewWindow::loadReasons() {
    const auto reasons = office::CommonReasons(database_).list();
    if (reasons)
        decision->setReasons(*reasons);
    else
        showFailure(reasons.message());
}

void ReviewWindow::saveReason(const QString& reason) {
    const auto result = office::CommonReasons(database_).add(reason);
    if (!result) {
        showFailure(result.message());
        return;
    }
    loadReasons();
    setStatus(QStringLiteral("已加入常用理由：") + reason);
}

void ReviewWindow::removeReason(const QString& reason) {
    const auto result = office::CommonReasons(database_).remove(reason);
    if (!result) {
        showFailure(result.message());
        return;
    }
    decision->clearReason();
    loadReasons();
    setStatus(QStringLiteral("已删除常用理由：") + reason);
}

void ReviewWindow::setStatus(const QString& text) {
    status->setText(text);
}

void ReviewWindow::showFailure(const QString& message) {
    setStatus(message);
    toolkit::showMessage(message, toolkit::MsgIcon::Critical, toolkit::MsgButtons::Ok,
                         QStringLiteral("错误信息"), this);
}
