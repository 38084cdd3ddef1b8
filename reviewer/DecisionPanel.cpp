#include "reviewer/DecisionPanel.h"

#include "reviewer/Controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DecisionPanel::DecisionPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("decisionPanel"));
    passButton = reviewer::button("pass", QStringLiteral("通过"), this, QStringLiteral("审核通过（F8）"));
    failButton = reviewer::button("fail", QStringLiteral("不通过"), this,
                                  QStringLiteral("审核不通过，须选择或填写理由（F9）"));
    reasonBox = new QComboBox(this);
    reasonBox->setObjectName(QStringLiteral("reason"));
    reasonBox->setEditable(true);
    reasonBox->setInsertPolicy(QComboBox::NoInsert);
    reasonBox->lineEdit()->setPlaceholderText(QStringLiteral("不通过的理由"));
    reasonBox->setMinimumWidth(260);
    saveReason = reviewer::button("saveReason", QStringLiteral("存为常用理由"), this,
                                  QStringLiteral("把填写的理由加入常用理由"));
    removeReason = reviewer::button("removeReason", QStringLiteral("删除常用理由"), this,
                                    QStringLiteral("从常用理由中删除所选理由"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(passButton, 0, 0);
    layout->addWidget(failButton, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("理由："), this), 0, 2);
    layout->addWidget(reasonBox, 0, 3);
    layout->addWidget(saveReason, 0, 4);
    layout->addWidget(removeReason, 0, 5);
    layout->setColumnStretch(3, 1);

    connect(passButton, &QPushButton::clicked, this, &DecisionPanel::passRequested);
    connect(failButton, &QPushButton::clicked, this, [this] { emit failRequested(reason()); });
    connect(reasonBox->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (failButton->isEnabled())
            emit failRequested(reason());
    });
    connect(saveReason, &QPushButton::clicked, this, [this] { emit saveReasonRequested(reason()); });
    connect(removeReason, &QPushButton::clicked, this, [this] { emit removeReasonRequested(reason()); });
    setDecidable(false);
}

void DecisionPanel::setReasons(const QStringList& reasons) {
    const QString typed = reasonBox->currentText();
    reasonBox->clear();
    reasonBox->addItems(reasons);
    if (typed.isEmpty())
        clearReason();
    else
        reasonBox->setEditText(typed);
}

QString DecisionPanel::reason() const {
    return reasonBox->currentText().trimmed();
}

void DecisionPanel::clearReason() {
    // No common reason current, so that the first Down in the box chooses the first one.
    reasonBox->setCurrentIndex(-1);
    reasonBox->setEditText(QString());
}

void DecisionPanel::setDecidable(bool decidable) {
    passButton->setEnabled(decidable);
    failButton->setEnabled(decidable);
}
