#include "app/frmMain.h"

#include "app/AdmissionTicket.h"
#include "app/ApplicationPages.h"
#include "app/CandidateSql.h"
#include "app/FieldText.h"
#include "app/FormRules.h"
#include "app/ReviewStatus.h"
#include "app/Runtime.h"
#include "app/SignedDecision.h"
#include "app/WindowStyle.h"
#include "app/mDialog.h"
#include "binding/FormSql.h"
#include "db/DbOper.h"
#include "db/SqlLiteral.h"
#include "toolkit/MessageBox.h"
#include "toolkit/PictureControl.h"
#include "toolkit/ReadOnlyText.h"
#include "toolkit/StatusLabel.h"
#include "toolkit/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using toolkit::placeTwips;

namespace app {

namespace {

// Every kind a photo may come in, each under the names its files go by.
const QString PhotoFilter =
    QStringLiteral("常用图形格式|*.jpg;*.jpeg;*.png;*.bmp;*.gif|JPEG 图片|*.jpg;*.jpeg|"
                   "PNG 图片|*.png|位图|*.bmp|GIF 图片|*.gif");
const QString NotAPicture = QStringLiteral("提示:所选文件不是可读取的JPEG、PNG、BMP或GIF图片,照片未更改！");
// A standard photo: a larger chosen picture is scaled down to fit (800×600 for a landscape one), so
// that a camera's picture neither fills the row nor the client's memory.
constexpr QSize StandardPhoto(600, 800);
const QString LeaveUnsubmitted = QStringLiteral("报名信息已修改但尚未提交,确定退出吗？");
const QString LoadFailed = QStringLiteral("提示:读取报名信息失败,暂不能提交,请检查网络连接后重新登录！");

QPushButton* button(QWidget* parent, const char* name, const QString& text, int x, int y, int width,
                    int height) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    placeTwips(b, x, y, width, height);
    return b;
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("青岚"));
    WindowStyle::applyTo(this);
    toolkit::fixWindowSizeTwips(this, 8985, 7230);

    ApplicationPages::build(this, Frame1, Text1, Combo1);

    QWidget* page0 = Frame1.Item(0);
    Image1 = new toolkit::PictureControl(page0);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStretch(true);
    Image1->setKeepProportions(true); // a landscape photo is not squashed into the portrait box
    Image1->setBorder(true);
    placeTwips(Image1, 2580, 240, 1545, 2055);
    Command12 = button(page0, "Command12", QStringLiteral("浏览"), 4200, 1975, 700, 320);
    // The office's rule for the photo, beside the button that chooses one.
    Label7 = new QLabel(Runtime::PhotoRule, page0);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placeTwips(Label7, 4980, 1855, 8895 - 4980 - 120, 440);

    Command2 = button(this, "Command2", QStringLiteral("上一页"), 120, 6480, 975, 375);
    Command3 = button(this, "Command3", QStringLiteral("下一页"), 1095, 6480, 975, 375);
    Command6 = button(this, "Command6", QStringLiteral("提交"), 5790, 6480, 825, 375);
    Command9 = button(this, "Command9", QStringLiteral("打印准考证"), 6615, 6480, 1320, 375);
    Command7 = button(this, "Command7", QStringLiteral("退出"), 7935, 6480, 975, 375);

    Label6 = new toolkit::StatusLabel(QStringLiteral("--"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    WindowStyle::redText(Label6);
    Label6->move(toolkit::twips(120), toolkit::twips(6960));
    Label6->setMaximumWidth(toolkit::twips(8985 - 2 * 120)); // a longer line is cut, whole on hover

    showPage(0);
    Command2->setEnabled(false);

    watchIdentityFields();
    watchRules();
    connect(Command2, &QPushButton::clicked, this, &frmMain::previousPage);
    connect(Command3, &QPushButton::clicked, this, &frmMain::nextPage);
    connect(Command12, &QPushButton::clicked, this, &frmMain::choosePhoto);
    connect(Command6, &QPushButton::clicked, this, &frmMain::submit);
    connect(Command7, &QPushButton::clicked, this, &QWidget::close);
    connect(Command9, &QPushButton::clicked, this, [this] {
        AdmissionTicket::print(Ticket, db(), SelectID, Runtime::ExamDate, Runtime::ExamTime, storedPhoto_,
                               Command9);
    });
}

DbOper& frmMain::db() const {
    return Runtime::db();
}

void frmMain::showEvent(QShowEvent* event) {
    if (!loaded_) {
        Load();
        toolkit::centreOnScreen(this);
    }
    QWidget::showEvent(event);
}

void frmMain::setStatus(const StatusLine& line) {
    Label6->setStatus(line.text);
    WindowStyle::statusColour(Label6, line.success);
}

bool frmMain::applicationFilled() const {
    // As the office reads a row: an account whose application columns are all blank has sent nothing.
    for (const toolkit::ControlArray* group : {&Text1, &Combo1})
        for (QWidget* member : group->Members())
            if (member != Text1.Item(5) &&
                !binding::FormSql::BoundTexts({member}).join(QString()).trimmed().isEmpty())
                return true;
    return false;
}

bool frmMain::hasRoom() {
    ado::RecordsetPtr rs;
    return db().Query(AdmissionTicket::ticketQuery(SelectID), rs, false) && rs && !rs->Eof();
}

void frmMain::setFieldsEditable(bool editable) {
    for (QWidget* member : Text1.Members())
        toolkit::setTextReadOnly(member, !editable);
    for (QWidget* member : Combo1.Members())
        member->setEnabled(editable); // a list has no read-only state; its entry stays readable
}

QStringList frmMain::formState() const {
    return binding::FormSql::BoundTexts({Text1, Combo1}) << QString::number(Image1->Picture().cacheKey());
}

bool frmMain::hasUnsubmittedChanges() const {
    return loaded_ && Command6->isEnabled() && formState() != submittedState_;
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (hasUnsubmittedChanges() &&
        toolkit::showMessage(LeaveUnsubmitted, toolkit::MsgIcon::Question,
                             toolkit::MsgButtons::YesNoDefaultNo, QStringLiteral("提示"),
                             this) != toolkit::MsgAnswer::Yes) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool frmMain::fillLists() {
    bool complete = true;
    for (QWidget* member : Combo1.Members()) {
        auto* list = qobject_cast<QComboBox*>(member);
        if (!list)
            continue;
        ado::RecordsetPtr rs;
        const QString tag = list->property("Tag").toString();
        if (!db().Query(QStringLiteral("select 值 from 词典 where 字段=") + sql::textLiteral(tag) +
                            QStringLiteral(" order by 编号"),
                        rs, false) ||
            !rs) {
            complete = false;
            continue;
        }
        try {
            for (; !rs->Eof(); rs->MoveNext())
                list->addItem(FieldText(rs, QStringLiteral("值")));
        } catch (...) {
            complete = false;
        }
        list->setCurrentIndex(-1);
    }
    return complete;
}

void frmMain::Load() {
    if (loaded_)
        return;
    loaded_ = true;
    Command6->setEnabled(false); // until the row is read: the fields' checks wait for it

    const bool listsRead = fillLists();
    rules_ = FormRules::read(db());
    ado::RecordsetPtr row;
    const bool rowRead = db().Query(CandidateSql::select(QStringLiteral("*"), SelectID), row, false) && row;
    if (rowRead) {
        binding::FormSql::Instance().SetControlsValue(row, {Text1});
        binding::FormSql::Instance().SetControlsValue(row, {Combo1});
    }

    ReviewStatus::Row review{FieldText(row, QStringLiteral("审核")), FieldText(row, QStringLiteral("通过")),
                             FieldText(row, QStringLiteral("理由")), applicationFilled(), false};
    review.seated = review.submitted && hasRoom();
    ReviewStatus status = ReviewStatus::from(Runtime::ExamPhase, review);
    // With the department's public key installed, a pass counts only when its signature verifies.
    if ((status.passed || status.printEnabled) &&
        SignedDecision::check(db(), SelectID, Runtime::ExamDate).refused())
        status = ReviewStatus::unverified(Runtime::ExamPhase);
    // A form that could not be filled completely must not be submitted over the stored application.
    if (!listsRead || !rowRead) {
        status.submitEnabled = false;
        status.passed = false;
        status.statusLine = LoadFailed;
    }
    Command6->setEnabled(status.submitEnabled);
    Command12->setEnabled(status.submitEnabled); // a chosen photo could not be stored anyway
    Command9->setEnabled(status.printEnabled);
    // While submitting is closed nothing typed could be stored: the fields only show the application.
    setFieldsEditable(status.submitEnabled);
    standing_ = {status.statusLine, status.passed};
    setStatus(standing_);
    // What the number says of its holder fills what he left empty; what differs is marked, while he
    // can still mend it.
    if (status.submitEnabled) {
        fillFromIdentity();
        markIdentityMismatches(false);
    }

    // The photo came with the row: decoded from the bytes read, without another query or a file.
    if (rowRead)
        db().ShowImage(row, QStringLiteral("照片"), *Image1, false);
    storedPhoto_ = Image1->Picture();
    submittedState_ = formState();
}

void frmMain::showPage(int page) {
    for (int i = 0; i < Frame1.Count(); ++i)
        Frame1.Item(i)->setVisible(i == page);
    Frame1.Item(page)->raise();
}

void frmMain::previousPage() {
    --CurrentPage;
    if (CurrentPage == 0)
        Command2->setEnabled(false);
    Command3->setEnabled(true);
    showPage(CurrentPage);
}

void frmMain::nextPage() {
    ++CurrentPage;
    if (CurrentPage == 4)
        Command3->setEnabled(false);
    Command2->setEnabled(true);
    showPage(CurrentPage);
}

void frmMain::choosePhoto() {
    QString filter = PhotoFilter;
    const QString path = mDialog::ShowOpenDialog(this, filter);
    if (path.isEmpty())
        return;
    if (!Image1->LoadPicture(path, nullptr, StandardPhoto)) {
        setStatus({NotAPicture, false}); // Image1 keeps the picture it had
        return;
    }
    if (Label6->text() == NotAPicture)
        setStatus(standing_);
}

} // namespace app
