#include "toolkit/ABCombo.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace toolkit {

ABCombo::ABCombo(QWidget* parent) : QWidget(parent), box_(new QComboBox(this)) {
    box_->setEditable(true);
    box_->setInsertPolicy(QComboBox::NoInsert); // typing shows a text, it does not grow the list
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_);
}

void ABCombo::CBClear() {
    box_->clear();
}

void ABCombo::CBAddItem(const QVariant& item) {
    const QString previous = box_->currentText(); // adding to an empty list must not change the text
    box_->addItem(item.isValid() ? item.toString() : QString());
    box_->setEditText(previous);
}

QString ABCombo::Text() const {
    return box_->currentText();
}

void ABCombo::setText(const QString& text) {
    const int index = box_->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0)
        box_->setCurrentIndex(index);
    else
        box_->setEditText(text);
}

int ABCombo::ItemCount() const {
    return box_->count();
}

QString ABCombo::Item(int index) const {
    return box_->itemText(index);
}

} // namespace toolkit
