/*
 * Edits the exam's date, time and phase, and keeps beside the fields the values last read, so that
 * a save can tell what was changed. reload() fills both the fields and the stored copies from the
 * database; save() asks for its confirmations, hands the changed values to the office one by one
 * and then calls reload(). The signer is fetched through a callback at the time of saving, so a
 * key chosen after the tab was built is used. A save that runs through ends in the saved signal,
 * even when nothing was changed.
 */
#include "reviewer/ExamPanel.h"

#include "office/ExamParameters.h"
#include "office/ExamSchedule.h"
#include "office/Resigning.h"
#include "reviewer/Controls.h"
#include "reviewer/ResigningPrompt.h"
#include "toolkit/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace reviewer {

ExamPanel::ExamPanel(office::Database& database, QWidget* parent) : QWidget(parent), database_(database) {
    setObjectName(QStringLiteral("exam"));
    date_ = new QLineEdit(this);
    date_->setObjectName(QStringLiteral("examDate"));
    time_ = new QLineEdit(this);
    time_->setObjectName(QStringLiteral("examTime"));
    phase_ = new QComboBox(this);
    phase_->setObjectName(QStringLiteral("phase"));
    saveButton_ = reviewer::button("saveExam", QStringLiteral("保存"), this);
    effect_ = new QLabel(this);
    effect_->setObjectName(QStringLiteral("phaseEffect"));
    effect_->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("考试日期："), date_);
    form->addRow(QStringLiteral("考试时间："), time_);
    form->addRow(QStringLiteral("考试状态："), phase_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(effect_);
    layout->addWidget(saveButton_, 0, Qt::AlignLeft);
    layout->addStretch();

    connect(saveButton_, &QPushButton::clicked, this, &ExamPanel::save);
    // Compares with the phase stored, not the one chosen just before, so the text tells what
    // saving would do.
    connect(phase_, &QComboBox::currentIndexChanged, this, [this] {
        const QString change = office::ExamSchedule::phaseChange(storedPhase_, phase_->currentText());
        effect_->setText(change.isEmpty() ? QStringLiteral("考试状态未改变。") : change);
    });
    reload();
}

void ExamPanel::reload() {
    const auto schedule = office::ExamSchedule::read(database_);
    // A failed read leaves the fields and the stored copies as they were.
    if (!schedule) {
        reviewer::showError(QStringLiteral("读取考试参数失败：") + schedule.message(), this);
        return;
    }
    storedDate_ = schedule->date;
    storedTime_ = schedule->time;
    storedPhase_ = schedule->phase;
    date_->setText(storedDate_);
    time_->setText(storedTime_);
    // Clearing and refilling move the current index; unblocked, that would run the preview on a
    // half-filled list. The effect text is therefore set directly below.
    const QSignalBlocker blocker(phase_);
    phase_->clear();
    phase_->addItems(office::ExamParameters::knownPhases());
    // A value without a meaning (set by force) is shown as it is, but is not offered otherwise.
    if (!storedPhase_.isEmpty() && phase_->findText(storedPhase_) < 0)
        phase_->addItem(storedPhase_);
    // An empty stored phase selects the first entry; another value is in the list by now, so
    // findText() does not return -1, which would select nothing.
    phase_->setCurrentIndex(storedPhase_.isEmpty() ? 0 : phase_->findText(storedPhase_));
    effect_->setText(QStringLiteral("考试状态未改变。"));
}

bool ExamPanel::save() {
    // The change of phase is confirmed first, so that "否" stores nothing at all.
    const QString chosen = phase_->currentText();
    if (const QString change = office::ExamSchedule::phaseChange(storedPhase_, chosen);
        !change.isEmpty() &&
        toolkit::showMessage(change + QStringLiteral("\n确定修改吗？"), toolkit::MsgIcon::Question,
                             toolkit::MsgButtons::YesNo, QStringLiteral("修改考试状态"),
                             this) != toolkit::MsgAnswer::Yes)
        return false;
    // Asked after the phase but still before the first write, so a refusal here stores nothing
    // either.
    if (!confirmNewDate(date_->text().trimmed()))
        return false;

    office::ExamParameters parameters(database_, signer_());
    struct Shown {
        QString name;
        QString typed;
        QString before; // as read when the tab was last loaded
        const QString* now;
    };
    // `before` is a copy while `now` points at the member: reload() below overwrites the members,
    // and the two then tell what was shown from what is stored.
    const Shown shown[] = {{QStringLiteral("考试日期"), date_->text().trimmed(), storedDate_, &storedDate_},
                           {QStringLiteral("考试时间"), time_->text().trimmed(), storedTime_, &storedTime_},
                           {office::ExamParameters::phase(), chosen, storedPhase_, &storedPhase_}};
    bool stored = false;
    office::SignedPasses resigned;
    const auto store = [&](const Shown& s) {
        if (s.typed == s.before)
            return true;
        const auto result = parameters.set(s.name, s.typed);
        if (!result) {
            reviewer::showError(result.message(), this);
            return false;
        }
        stored = true;
        resigned.passes += result->passes;
        resigned.seated += result->seated;
        return true;
    };
    // Stops at the first failure: if the time is refused, a new date is already stored and the
    // phase is not tried.
    const bool ok = std::all_of(std::begin(shown), std::end(shown), store);
    // After a failure what was typed stays, to be saved again (a value already stored is neither
    // stored nor recorded twice).
    if (!ok)
        return false;
    reload();
    // A value left as it was shown that another office changed meanwhile is shown as stored now, and
    // said, so that it does not change under the reviewer's eyes without a word.
    QStringList others;
    // For example, a time left at 09:00 that reads 10:00 after reload() is listed; one typed here
    // is not, as `typed` differs from `before`.
    for (const Shown& s : shown)
        if (s.typed == s.before && *s.now != s.before)
            others << QStringLiteral("%1为“%2”").arg(s.name, *s.now);
    QString done = stored ? QStringLiteral("考试参数已保存。") : QStringLiteral("考试参数没有改变。");
    done += reviewer::resignedText(resigned.passes, resigned.seated);
    if (!others.isEmpty())
        done += QStringLiteral("其间已由他人修改：%1。").arg(others.join(QStringLiteral("，")));
    emit saved(done);
    return stored;
}

bool ExamPanel::confirmNewDate(const QString& date) {
    return date == storedDate_ ||
           reviewer::confirmResigning(database_, signer_(), std::nullopt, QStringLiteral("新的考试日期"),
                                      QStringLiteral("考试参数未保存。"), this);
}

} // namespace reviewer
