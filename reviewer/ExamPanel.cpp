#include "reviewer/ExamPanel.h"

#include "office/ExamParameters.h"
#include "office/ExamSchedule.h"
#include "reviewer/Controls.h"
#include "toolkit/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ExamPanel::ExamPanel(office::Database& database, QWidget* parent) : QWidget(parent), database_(database) {
    setObjectName(QStringLiteral("exam"));
    date = new QLineEdit(this);
    date->setObjectName(QStringLiteral("examDate"));
    time = new QLineEdit(this);
    time->setObjectName(QStringLiteral("examTime"));
    phase = new QComboBox(this);
    phase->setObjectName(QStringLiteral("phase"));
    saveButton = reviewer::button("saveExam", QStringLiteral("保存"), this);
    effect = new QLabel(this);
    effect->setObjectName(QStringLiteral("phaseEffect"));
    effect->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("考试日期："), date);
    form->addRow(QStringLiteral("考试时间："), time);
    form->addRow(QStringLiteral("考试状态："), phase);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(effect);
    layout->addWidget(saveButton, 0, Qt::AlignLeft);
    layout->addStretch();

    connect(saveButton, &QPushButton::clicked, this, &ExamPanel::save);
    connect(phase, &QComboBox::currentIndexChanged, this, [this] {
        const QString change = office::ExamSchedule::phaseChange(storedPhase_, phase->currentText());
        effect->setText(change.isEmpty() ? QStringLiteral("考试状态未改变。") : change);
    });
    reload();
}

void ExamPanel::reload() {
    const auto schedule = office::ExamSchedule::read(database_);
    if (!schedule) {
        reviewer::showError(QStringLiteral("读取考试参数失败：") + schedule.message(), this);
        return;
    }
    storedDate_ = schedule->date;
    storedTime_ = schedule->time;
    storedPhase_ = schedule->phase;
    date->setText(storedDate_);
    time->setText(storedTime_);
    const QSignalBlocker blocker(phase);
    phase->clear();
    phase->addItems(office::ExamParameters::knownPhases());
    // A value without a meaning (set by force) is shown as it is, but is not offered otherwise.
    if (!storedPhase_.isEmpty() && phase->findText(storedPhase_) < 0)
        phase->addItem(storedPhase_);
    phase->setCurrentIndex(storedPhase_.isEmpty() ? 0 : phase->findText(storedPhase_));
    effect->setText(QStringLiteral("考试状态未改变。"));
}

bool ExamPanel::save() {
    // The change of phase is confirmed first, so that "否" stores nothing at all.
    const QString chosen = phase->currentText();
    if (const QString change = office::ExamSchedule::phaseChange(storedPhase_, chosen);
        !change.isEmpty() &&
        toolkit::showMessage(change + QStringLiteral("\n确定修改吗？"), toolkit::MsgIcon::Question,
                             toolkit::MsgButtons::YesNo, QStringLiteral("修改考试状态"),
                             this) != toolkit::MsgAnswer::Yes)
        return false;

    office::ExamParameters parameters(database_);
    bool stored = false;
    const auto store = [&](const QString& name, const QString& value, const QString& before) {
        if (value == before)
            return true;
        const auto result = parameters.set(name, value);
        if (!result) {
            reviewer::showError(result.message(), this);
            return false;
        }
        stored = true;
        return true;
    };
    const bool ok = store(QStringLiteral("考试日期"), date->text().trimmed(), storedDate_) &&
                    store(QStringLiteral("考试时间"), time->text().trimmed(), storedTime_) &&
                    store(office::ExamParameters::phase(), chosen, storedPhase_);
    // After a failure what was typed stays, to be saved again (a value already stored is neither
    // stored nor recorded twice).
    if (!ok)
        return false;
    reload();
    if (stored)
        emit changed();
    return stored;
}
