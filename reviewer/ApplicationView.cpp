#include "reviewer/ApplicationView.h"

#include "app/ApplicationPages.h"
#include "office/AuditLog.h"
#include "office/Candidates.h"
#include "toolkit/PictureControl.h"

#include <QBuffer>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The photo at 3:4, the shape of an identity photo, about twice the size the form shows it.
constexpr QSize PhotoSize(240, 320);
// The narrowest the pages are shown: beside the list and the photo on a screen 1366 pixels wide.
constexpr int MinimumPagesWidth = 360;

QImage decodePhoto(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > toolkit::PictureControl::MaxPicturePixels)
        return QImage();
    return reader.read();
}

QString decisionText(const office::CandidateRecord& record) {
    QString text = QStringLiteral("状态：") + office::stateName(record.state);
    if (record.state == office::CandidateState::Failed)
        text += QStringLiteral("　理由：") + record.reason;
    if (!record.seat.isEmpty())
        text += QStringLiteral("　考场：%1　座位：%2")
                    .arg(record.roomNumber.isEmpty() ? record.room : record.roomNumber, record.seat);
    return text;
}

// A page of the form in a scroll area that asks for the whole page, so that the window shows it whole
// wherever there is room, and scrolls it only where there is not.
class FormPage : public QScrollArea {
public:
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->size() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

} // namespace

ApplicationView::ApplicationView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("application"));

    // The client's pages, built into a holder and moved one by one onto the tabs.
    QWidget holder;
    ApplicationPages::build(&holder, Frame1, Text1, Combo1);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    // Each page at the form's size, scrolled where the window is narrower than the form, so that the
    // window fits a small screen.
    for (int i = 0; i <= Frame1.UBound(); ++i) {
        QWidget* frame = Frame1.Item(i);
        auto* tab = new QWidget;
        tab->setFixedSize(frame->size());
        frame->setParent(tab);
        frame->move(0, 0);
        frame->show();
        auto* page = new FormPage;
        page->setFrameShape(QFrame::NoFrame);
        page->setWidget(tab);
        pages_->addTab(page, QStringLiteral("第%1页").arg(i + 1));
    }
    pages_->setMinimumWidth(MinimumPagesWidth);
    for (QWidget* box : Text1.Members()) {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setReadOnly(true);
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(box))
            notes->setReadOnly(true);
    }
    for (QWidget* list : Combo1.Members()) {
        list->setFocusPolicy(Qt::NoFocus);
        list->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    photo_ = new toolkit::PictureControl(this);
    photo_->setObjectName(QStringLiteral("photo"));
    photo_->setStretch(false);
    photo_->setBorder(true);
    photo_->setFixedSize(PhotoSize);

    decision_ = new QLabel(this);
    decision_->setObjectName(QStringLiteral("decision"));
    decision_->setWordWrap(true);
    decision_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* side = new QVBoxLayout;
    side->addWidget(photo_);
    side->addWidget(decision_);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    layout->addLayout(side);
    clear();
}

void ApplicationView::setValue(QWidget* control, const QString& value) {
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(value);
        line->setCursorPosition(0);
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(control)) {
        notes->setPlainText(value);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        list->clear();
        list->addItem(value);
        list->setCurrentIndex(0);
    }
}

void ApplicationView::showCandidate(const office::CandidateRecord& record, const QByteArray& bytes) {
    clear();
    for (const auto& [field, value] : record.application) {
        for (const ControlArray* group : {&Text1, &Combo1})
            for (QWidget* control : group->Members())
                if (control->property("Tag").toString() == field.column)
                    setValue(control, value);
    }
    const QImage picture = bytes.isEmpty() ? QImage() : decodePhoto(bytes);
    if (!picture.isNull())
        photo_->setPicture(picture.scaled(PhotoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    photo_->setToolTip(bytes.isEmpty() ? QStringLiteral("没有照片")
                       : picture.isNull()
                           ? QStringLiteral("照片无法读取（%1 字节）").arg(bytes.size())
                           : QStringLiteral("照片 %1×%2").arg(picture.width()).arg(picture.height()));
    decision_->setText(decisionText(record));
}

void ApplicationView::showLastReview(const office::AuditEntry& review) {
    decision_->setText(decision_->text() +
                       QStringLiteral("\n上次审核：%1，%2（%3）：%4")
                           .arg(review.time, review.login, review.systemUser, review.newValue));
}

void ApplicationView::clear() {
    for (const ControlArray* group : {&Text1, &Combo1})
        for (QWidget* control : group->Members())
            setValue(control, QString());
    photo_->ClearPicture();
    photo_->setToolTip(QString());
    decision_->setText(QStringLiteral("请在左侧列表中选择考生。"));
}
