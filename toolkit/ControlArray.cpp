#include "toolkit/ControlArray.h"

namespace toolkit {

void ControlArray::Add(int index, QWidget* control) {
    members_[index] = control;
    if (control && !name_.isEmpty())
        control->setObjectName(QStringLiteral("%1(%2)").arg(name_).arg(index));
}

QWidget* ControlArray::Item(int index) const {
    const auto it = members_.find(index);
    return it == members_.end() ? nullptr : it->second.data();
}

int ControlArray::UBound() const {
    return members_.empty() ? -1 : members_.rbegin()->first;
}

QList<QWidget*> ControlArray::Members() const {
    QList<QWidget*> result;
    result.reserve(qsizetype(members_.size()));
    for (const auto& [index, control] : members_)
        if (control)
            result.append(control.data());
    return result;
}

} // namespace toolkit
