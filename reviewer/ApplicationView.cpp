/*
 * Presents one candidate's application beside his photo and the state of his review. The
 * constructor builds the controls once and hands over to clear(), which gives the empty state;
 * showCandidate begins from that same state and fills the controls by matching each one's Tag to a
 * column of the record. showChanges and showLastReview add to the texts showCandidate has written,
 * so they belong after it, and the next showCandidate wipes what they added. The decoded photo and
 * the caption stay in members, because a click on the picture, caught by eventFilter, opens the
 * viewer from them.
 */
#include "reviewer/ApplicationView.h"

#include "app/ApplicationPages.h"
#include "office/AuditLog.h"
#include "office/Candidates.h"
#include "office/Completeness.h"
#include "office/DecidedApplication.h"
#include "reviewer/PhotoViewer.h"
#include "toolkit/PictureControl.h"

#include <QBuffer>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reviewer {

namespace {

// The photo at 3:4, the shape of an identity photo, about twice the size the form shows it.
constexpr QSize PhotoSize(240, 320);
// A field changed since the last decision: the palette's own highlight would read as a selection, a
// light yellow reads as a marker.
const QString ChangedStyle = QStringLiteral("background-color: #fff2a8;");
// The narrowest the pages are shown: beside the list and the photo on a screen 1366 pixels wide.
constexpr int MinimumPagesWidth = 360;

// Asks the reader for the picture's size before decoding, so a picture with too many pixels is
// refused without its memory being allocated. The product is taken in 64 bits: 50000 by 50000 is
// 2,500,000,000, more than an int holds. A null image stands for every failure, a size that cannot
// be read included.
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

// The state comes first, the reason only after a failure, and room and seat only once a seat is
// given. The room's number is preferred, with the room field itself in its place when the number
// is empty. Both values go into one arg call, so a percent sign in the first is not taken for a
// placeholder of the second.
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
    // QScrollArea caps its own hint by the font's height, which would ask for less than a large
    // page. This one asks for the widget's full size plus the frame on both sides, and falls back
    // to the base while there is no widget.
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
    app::ApplicationPages::build(&holder, Frame1, Text1, Combo1);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    // Each page at the form's size, scrolled where the window is narrower than the form, so that the
    // window fits a small screen.
    for (int i = 0; i <= Frame1.UBound(); ++i) {
        QWidget* frame = Frame1.Item(i);
        auto* tab = new QWidget;
        // The scroll area does not resize its widget, so this fixed size is what
        // FormPage::sizeHint reports and what is scrolled.
        tab->setFixedSize(frame->size());
        // The frame has to leave the holder: the holder is local and destroys the children it
        // still has when the constructor ends.
        frame->setParent(tab);
        frame->move(0, 0);
        // Changing a widget's parent hides it, so it must be shown again.
        frame->show();
        auto* page = new FormPage;
        page->setFrameShape(QFrame::NoFrame);
        page->setWidget(tab);
        pages_->addTab(page, QStringLiteral("第%1页").arg(i + 1));
    }
    pages_->setMinimumWidth(MinimumPagesWidth);
    // Read-only rather than disabled: the text can still be selected and copied, and is not greyed
    // out.
    for (QWidget* box : Text1.Members()) {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setReadOnly(true);
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(box))
            notes->setReadOnly(true);
    }
    // A combo box has no read-only mode. Without focus and mouse events it cannot be changed by
    // hand, yet it keeps its normal look.
    for (QWidget* list : Combo1.Members()) {
        list->setFocusPolicy(Qt::NoFocus);
        list->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    photo_ = new toolkit::PictureControl(this);
    photo_->setObjectName(QStringLiteral("photo"));
    photo_->setStretch(false);
    photo_->setBorder(true);
    photo_->setFixedSize(PhotoSize);
    // Sends the picture's events through eventFilter first, which is how a click on it is noticed.
    photo_->installEventFilter(this);

    // The notes wrap at the photo's width, so a long list of missing or changed fields grows
    // downwards instead of widening the side column.
    const auto note = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setMaximumWidth(PhotoSize.width());
        return label;
    };
    photoSize_ = note("photoSize");
    photoSize_->setAlignment(Qt::AlignCenter);
    submitted_ = note("submitted");
    completeness_ = note("completeness");
    changes_ = note("changes");

    decision_ = new QLabel(this);
    decision_->setObjectName(QStringLiteral("decision"));
    decision_->setWordWrap(true);
    decision_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* side = new QVBoxLayout;
    side->addWidget(photo_);
    side->addWidget(photoSize_);
    side->addWidget(submitted_);
    side->addWidget(completeness_);
    side->addWidget(changes_);
    side->addWidget(decision_);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    layout->addLayout(side);
    // Comes last because clear() touches the controls, the photo and the labels, which must all
    // exist by then.
    clear();
}

// Writes a value into whichever of the three kinds of control it is given; another kind is left
// alone. Read-only boxes accept it, since that mode stops only the user's typing.
void ApplicationView::setValue(QWidget* control, const QString& value) {
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(value);
        // Setting the text leaves the cursor at its end, which would scroll a long value out of
        // sight at its start.
        line->setCursorPosition(0);
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(control)) {
        notes->setPlainText(value);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        // The value becomes the only entry, so it is shown as stored even if the form's own list
        // does not offer it.
        list->clear();
        list->addItem(value);
        list->setCurrentIndex(0);
    }
}

// Several controls may carry the same Tag, and all of them are returned. A column without a
// control gives an empty list, so the callers' loops simply do nothing.
QList<QWidget*> ApplicationView::controlsOf(const QString& column) const {
    QList<QWidget*> controls;
    for (const toolkit::ControlArray* group : {&Text1, &Combo1})
        for (QWidget* control : group->Members())
            if (control->property("Tag").toString() == column)
                controls << control;
    return controls;
}

void ApplicationView::showCandidate(const office::CandidateWithPhoto& candidate, const QStringList& missing) {
    // A column absent from this record writes to no control, so without this the previous
    // candidate's value would remain there.
    clear();
    const office::CandidateRecord& record = candidate.record;
    QString name;
    for (const auto& [field, value] : record.application) {
        for (QWidget* control : controlsOf(field.column))
            setValue(control, value);
        if (field.column == QStringLiteral("姓名"))
            name = value;
    }
    // The caption for the photo's window: name, space and id, or the id alone when the record has
    // no name.
    candidate_ = name.isEmpty() ? record.id : name + u' ' + record.id;
    const QByteArray& bytes = candidate.photo;
    fullPhoto_ = bytes.isEmpty() ? QImage() : decodePhoto(bytes);
    // Fits the picture into 240 by 320 with its proportions kept: 1200 by 1600 fills it, 600 by
    // 600 becomes 240 by 240, and a smaller picture is enlarged. fullPhoto_ keeps the original
    // pixels for the size text and the viewer.
    if (!fullPhoto_.isNull())
        photo_->setPicture(fullPhoto_.scaled(PhotoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Three cases are told apart: no bytes stored, bytes that give no picture (their number is
    // shown), and a decoded picture with its original size.
    photoSize_->setText(bytes.isEmpty() ? QStringLiteral("无照片")
                        : fullPhoto_.isNull()
                            ? QStringLiteral("照片无法读取（%1 字节）").arg(bytes.size())
                            : QStringLiteral("%1×%2 像素").arg(fullPhoto_.width()).arg(fullPhoto_.height()));
    photo_->setToolTip(fullPhoto_.isNull() ? QString() : QStringLiteral("点击查看原图"));
    photo_->setCursor(fullPhoto_.isNull() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Before submission there is neither a time nor a form to judge, so both notes stay blank as
    // clear() left them.
    if (record.state != office::CandidateState::NotSubmitted) {
        submitted_->setText(QStringLiteral("提交时间：") +
                            (record.submitted.isEmpty() ? QStringLiteral("未记录") : record.submitted));
        completeness_->setText(missing.isEmpty() ? QStringLiteral("报名表完整")
                                                 : QStringLiteral("报名表不完整：") +
                                                       office::Completeness::describe(missing));
    }
    decision_->setText(decisionText(record));
}

// The property, the style and the tip make up the mark, and clear() takes back all three. An empty
// earlier value is written out as （空）, so the tip still says what was there.
void ApplicationView::markChanged(QWidget* control, const QString& decided) {
    control->setProperty("changedSinceDecision", true);
    control->setStyleSheet(ChangedStyle);
    control->setToolTip(QStringLiteral("上次审核时：") +
                        (decided.isEmpty() ? QStringLiteral("（空）") : decided));
}

void ApplicationView::showChanges(const std::optional<office::DecidedApplication>& decided,
                                  const office::CandidateWithPhoto& now) {
    // Without a decision to compare with, the note stays hidden, which differs from the sentence
    // shown when a comparison finds no change.
    if (!decided)
        return;
    changed_ = decided->changedIn(now);
    for (const QString& column : std::as_const(changed_)) {
        if (column == office::Completeness::photo()) {
            // The picture draws itself: the line under it carries the mark.
            photo_->setProperty("changedSinceDecision", true);
            photo_->setToolTip(QStringLiteral("照片已更换（点击查看原图）"));
            // Appended to the size showCandidate wrote, so this runs once after each
            // showCandidate; a second run would add the words again.
            photoSize_->setText(photoSize_->text() + QStringLiteral("，已更换"));
            photoSize_->setStyleSheet(ChangedStyle);
            continue;
        }
        for (QWidget* control : controlsOf(column))
            markChanged(control, decided->value(column));
    }
    changes_->show();
    // An empty list still gets a sentence, to show that the comparison was made. With three
    // changed columns the text counts 3 and joins their names.
    changes_->setText(changed_.isEmpty() ? QStringLiteral("自上次审核以来没有改动。")
                                         : QStringLiteral("自上次审核以来改动了 %1 项（已标出）：%2")
                                               .arg(changed_.size())
                                               .arg(changed_.join(u'、')));
}

// The image is null both when no photo is stored and when it could not be decoded; neither opens a
// window.
void ApplicationView::showFullPhoto() {
    if (fullPhoto_.isNull())
        return;
    auto* viewer = new PhotoViewer(fullPhoto_, candidate_, this);
    viewer->show();
}

// Reacts to the release of the left button on the photo and consumes that event. All other events
// go on to the base class, so the photo still gets them.
bool ApplicationView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == photo_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        showFullPhoto();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ApplicationView::showLastReview(const office::AuditEntry& review) {
    // Adds a line to the text already there, so it must follow showCandidate, which replaces that
    // text. The four values are filled in together, so a percent sign in a login or a value stays
    // as it is.
    decision_->setText(decision_->text() +
                       QStringLiteral("\n上次审核：%1，%2（%3）：%4")
                           .arg(review.time, review.login, review.systemUser, review.newValue));
}

// Undoes whatever the show methods and markChanged set, so that nothing of one candidate is left
// beside the next. It serves both as the state with nobody selected and as the first step of
// showCandidate.
void ApplicationView::clear() {
    for (const toolkit::ControlArray* group : {&Text1, &Combo1})
        for (QWidget* control : group->Members()) {
            setValue(control, QString());
            // An invalid QVariant removes a dynamic property altogether, rather than setting it to
            // false.
            control->setProperty("changedSinceDecision", QVariant());
            control->setStyleSheet(QString());
            control->setToolTip(QString());
        }
    photo_->ClearPicture();
    photo_->setProperty("changedSinceDecision", QVariant());
    photoSize_->setStyleSheet(QString());
    photo_->setToolTip(QString());
    photo_->setCursor(Qt::ArrowCursor);
    fullPhoto_ = QImage();
    candidate_.clear();
    changed_.clear();
    for (QLabel* label : {photoSize_, submitted_, completeness_, changes_})
        label->clear();
    changes_->hide(); // shown when there is a decision to compare with
    decision_->setText(QStringLiteral("请在左侧列表中选择考生。"));
}

} // namespace reviewer
