/*
 * Lays the decision buttons and an editable reason box in one row and turns clicks, and Enter in
 * the box, into signals. setReasons() fills the box and keeps a reason already typed.
 * setDecidable() switches the two decision buttons alone, so the reason box and its own buttons
 * stay usable when no decision can be made.
 */
#include "reviewer/DecisionPanel.h"

#include "reviewer/Controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reviewer {

DecisionPanel::DecisionPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("decisionPanel"));
    passButton_ = reviewer::button("pass", QStringLiteral("通过"), this, QStringLiteral("审核通过（F8）"));
    failButton_ = reviewer::button("fail", QStringLiteral("不通过"), this,
                                   QStringLiteral("审核不通过，须选择或填写理由（F9）"));
    reasonBox_ = new QComboBox(this);
    reasonBox_->setObjectName(QStringLiteral("reason"));
    reasonBox_->setEditable(true);
    // Enter in an editable box would otherwise add the typed text to its entries, which come from
    // setReasons() alone.
    reasonBox_->setInsertPolicy(QComboBox::NoInsert);
    reasonBox_->lineEdit()->setPlaceholderText(QStringLiteral("不通过的理由"));
    reasonBox_->setMinimumWidth(260);
    saveReason_ = reviewer::button("saveReason", QStringLiteral("存为常用理由"), this,
                                   QStringLiteral("把填写的理由加入常用理由"));
    removeReason_ = reviewer::button("removeReason", QStringLiteral("删除常用理由"), this,
                                     QStringLiteral("从常用理由中删除所选理由"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(passButton_, 0, 0);
    layout->addWidget(failButton_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("理由："), this), 0, 2);
    layout->addWidget(reasonBox_, 0, 3);
    layout->addWidget(saveReason_, 0, 4);
    layout->addWidget(removeReason_, 0, 5);
    layout->setColumnStretch(3, 1);

    connect(passButton_, &QPushButton::clicked, this, &DecisionPanel::passRequested);
    connect(failButton_, &QPushButton::clicked, this, [this] { emit failRequested(reason()); });
    // Enter does not go through the button, so its disabled state has to be asked for here.
    connect(reasonBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (failButton_->isEnabled())
            emit failRequested(reason());
    });
    connect(saveReason_, &QPushButton::clicked, this, [this] { emit saveReasonRequested(reason()); });
    connect(removeReason_, &QPushButton::clicked, this, [this] { emit removeReasonRequested(reason()); });
    setDecidable(false);
}

void DecisionPanel::setReasons(const QStringList& reasons) {
    // clear() empties the text as well, and addItems() then makes the first reason current. A text
    // typed before is put back; without one the box is emptied, so that no reason looks chosen.
    const QString typed = reasonBox_->currentText();
    reasonBox_->clear();
    reasonBox_->addItems(reasons);
    if (typed.isEmpty())
        clearReason();
    else
        reasonBox_->setEditText(typed);
}

QString DecisionPanel::reason() const {
    return reasonBox_->currentText().trimmed();
}

void DecisionPanel::clearReason() {
    // No common reason current, so that the first Down in the box chooses the first one.
    reasonBox_->setCurrentIndex(-1);
    reasonBox_->setEditText(QString());
}

void DecisionPanel::setDecidable(bool decidable) {
    passButton_->setEnabled(decidable);
    failButton_->setEnabled(decidable);
}

bool DecisionPanel::isDecidable() const {
    // setDecidable() sets both buttons alike, so one answers for both.
    return passButton_->isEnabled();
}

void DecisionPanel::focusReason() {
    reasonBox_->setFocus();
}

} // namespace reviewer
