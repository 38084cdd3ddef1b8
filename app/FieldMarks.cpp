#include "app/FieldMarks.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace FieldMarks {

namespace {

constexpr int Gap = 3; // pixels between the field and its mark

QString markName(const QWidget* field) {
    return QStringLiteral("Mark(") + field->objectName() + u')';
}

QLabel* markOf(const QWidget* field, bool make) {
    QWidget* page = field->parentWidget();
    if (!page)
        return nullptr;
    auto* label = page->findChild<QLabel*>(markName(field), Qt::FindDirectChildrenOnly);
    if (label || !make)
        return label;
    label = new QLabel(QStringLiteral("！"), page);
    label->setObjectName(markName(field));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    label->adjustSize();
    label->move(field->geometry().right() + 1 + Gap,
                field->geometry().top() + (field->height() - label->height()) / 2);
    return label;
}

} // namespace

void mark(QWidget* field, const QString& reason) {
    if (!field)
        return;
    QLabel* label = markOf(field, !reason.isEmpty());
    field->setToolTip(reason);
    if (!label)
        return;
    label->setToolTip(reason);
    label->setVisible(!reason.isEmpty());
}

QString reason(const QWidget* field) {
    const QLabel* label = field ? markOf(field, false) : nullptr;
    return label && !label->isHidden() ? label->toolTip() : QString();
}

} // namespace FieldMarks
