/*
 * Shows an automatic seating before it is stored and stores it once confirmed. workOut() asks the
 * office for a plan, keeps it in shown_ with its options, and fills the summary and both tables
 * from it. confirm() hands the same plan and options back to the office, which refuses when the
 * seating has changed since; the preview is then worked out afresh. A stored or cancelled plan
 * goes through drop(), which ends the pending state. confirm() does nothing until a workOut() has
 * succeeded.
 */
#include "reviewer/SeatingPreview.h"

#include "office/Seating.h"
#include "reviewer/BusyCursor.h"
#include "reviewer/Controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reviewer {

namespace {

// "汉语 3 名、蒙古语 2 名": the candidates seated of each paper language, in seating order.
QString byLanguage(const QList<office::RoomLanguageCount>& counts) {
    // Two lists in step, not a hash, so that languages keep the order in which they first appear.
    // Counts of 汉语 2, 汉语 1 and 蒙古语 2 give languages {汉语, 蒙古语} and totals {3, 2}, hence "汉语 3 名、蒙古语
    // 2 名".
    QStringList languages;
    QList<int> totals;
    for (const office::RoomLanguageCount& c : counts) {
        const qsizetype at = languages.indexOf(c.language);
        if (at < 0) {
            languages << c.language;
            totals << c.count;
        } else {
            totals[at] += c.count;
        }
    }
    QStringList parts;
    for (qsizetype i = 0; i < languages.size(); ++i)
        parts << QStringLiteral("%1 %2 名")
                     .arg(languages[i].isEmpty() ? QStringLiteral("（未填试卷语言）") : languages[i])
                     .arg(totals[i]);
    return parts.join(u'、');
}

QString summaryOf(const office::SeatingPlan& plan, const QList<office::RoomLanguageCount>& counts) {
    using Reason = office::LeftUnseated::Reason;
    QString text = QStringLiteral("预览：将安排 %1 名考生").arg(plan.seats.size());
    if (!plan.seats.isEmpty())
        text += QStringLiteral("（%1）").arg(byLanguage(counts));
    if (const int full = plan.unseated(Reason::RoomsFull))
        text += QStringLiteral("；%1 名因考场座位已满未能安排").arg(full);
    if (const int unvouched = plan.unseated(Reason::Unvouched))
        text += QStringLiteral("；%1 名未验证，不安排（请重新审核）").arg(unvouched);
    text += u'。';
    // Tests whether a seed is there, not its value, so a seed of 0 is named too.
    if (plan.shuffleSeed)
        text += QStringLiteral("同一试卷语言和应聘岗位的考生按种子 %1 随机排序。").arg(*plan.shuffleSeed);
    return text + (plan.seats.isEmpty() ? QStringLiteral("没有可安排的考生。")
                                        : QStringLiteral("点“确认安排”后才写入。"));
}

} // namespace

SeatingPreview::SeatingPreview(office::Database& database, QWidget* parent)
    : QWidget(parent), database_(database) {
    setObjectName(QStringLiteral("seatingPreview"));
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("previewSummary"));
    summary_->setWordWrap(true);
    rooms_ = reviewer::rowTable("previewRooms",
                                {QStringLiteral("考场号"), QStringLiteral("地点"), QStringLiteral("试卷语言"),
                                 QStringLiteral("人数")},
                                1, this);
    unseated_ =
        reviewer::rowTable("previewUnseated",
                           {QStringLiteral("身份证号码"), QStringLiteral("姓名"), QStringLiteral("试卷语言"),
                            QStringLiteral("应聘岗位"), QStringLiteral("未安排的原因")},
                           4, this);
    confirm_ = reviewer::button("confirmSeating", QStringLiteral("确认安排"), this,
                                QStringLiteral("按预览写入座位并签名；预览之后有变动时不写入，重新预览"));
    auto* cancel = reviewer::button("cancelSeating", QStringLiteral("取消"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(rooms_, 1);
    layout->addWidget(new QLabel(QStringLiteral("未能安排的考生："), this));
    layout->addWidget(unseated_, 1);
    layout->addLayout(buttons);

    connect(confirm_, &QPushButton::clicked, this, &SeatingPreview::confirm);
    connect(cancel, &QPushButton::clicked, this, &SeatingPreview::drop);
}

bool SeatingPreview::workOut(const office::SeatingOptions& options) {
    const BusyCursor busy;
    // signer_() is called anew for each preview and each confirmation, so a signer source set in
    // between takes effect at once.
    auto plan = office::Seating(database_, signer_()).preview(options);
    if (!plan) {
        emit failed(plan.message());
        return false;
    }
    // Reached only with a new plan: after a failure, the plan shown before, its options and the
    // tables stay as they were.
    shown_ = std::move(plan).value();
    options_ = options;
    // Counted once, so that the totals in the summary and the rows of the rooms table come from
    // the same numbers.
    const QList<office::RoomLanguageCount> counts = shown_->countsByRoom();
    summary_->setText(summaryOf(*shown_, counts));
    QList<QStringList> rooms;
    for (const office::RoomLanguageCount& c : counts)
        rooms << QStringList{QString::number(c.roomNumber), c.place, c.language, QString::number(c.count)};
    reviewer::fillRows(rooms_, rooms);
    QList<QStringList> left;
    for (const office::LeftUnseated& l : shown_->left)
        left << QStringList{l.candidate.id, l.candidate.name, l.candidate.language, l.candidate.post,
                            l.reasonText()};
    reviewer::fillRows(unseated_, left);
    // A plan without seats still shows who is left and why, but leaves nothing to confirm.
    confirm_->setEnabled(!shown_->seats.isEmpty());
    return true;
}

void SeatingPreview::drop() {
    // Cleared before the signal, so that a slot called directly by closed() already finds
    // isPending() false.
    shown_.reset();
    emit closed();
}

void SeatingPreview::confirm() {
    if (!shown_)
        return;
    const BusyCursor busy;
    // The plan goes along with the options so that the office can tell whether what was shown
    // still holds.
    const auto outcome = office::Seating(database_, signer_()).assignAll(options_, shown_);
    if (!outcome) {
        emit failed(outcome.message());
        // The failure is reported first. Only when its cause is a change since the preview is the
        // seating worked out again with the same options, and outOfDate() follows only if that
        // succeeds, because it promises that the new seating is on view.
        if (office::Seating::isChangedSincePreview(outcome.failure()) && workOut(options_))
            emit outOfDate();
        return;
    }
    QString done = QStringLiteral("自动安排座位：安排了 %1 名考生").arg(outcome->seated);
    if (outcome->unseated > 0)
        done += QStringLiteral("，%1 名审核通过的考生因考场已满未能安排").arg(outcome->unseated);
    if (outcome->unvouched > 0)
        done +=
            QStringLiteral("，%1 名考生未验证（标为审核通过，但没有有效的后台签名），未安排（请重新审核）")
                .arg(outcome->unvouched);
    if (options_.shuffleSeed)
        done += QStringLiteral("（组内随机，种子 %1）").arg(*options_.shuffleSeed);
    // closed() goes out before seated(), so a listener to both is told that the preview has ended
    // before it gets the result text.
    drop();
    emit seated(done + u'。');
}

} // namespace reviewer
