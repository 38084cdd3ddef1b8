/*
 * Shows and clears the error mark beside a form field, keeping the reasons as properties on the
 * mark's label. mark stores one kind's reason, then rebuilds the joined text from both kinds, so
 * the checks need not know of each other; reason reads that text back from the label's tooltip.
 */
#include "app/FieldMarks.h"

#include <QLabel>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace app::FieldMarks {

namespace {

constexpr int Gap = 3; // pixels between the field and its mark
constexpr Kind Kinds[] = {Kind::Rule, Kind::Identity};

const char* propertyOf(Kind kind) {
    return kind == Kind::Rule ? "RuleReason" : "IdentityReason";
}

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
    // QRect::right() is the last pixel inside the field, hence the + 1: a field at x = 100 with
    // width 50 gives 149, and the mark starts at 153. This is worked out once, on creation, so the
    // field must already be in place.
    label->move(field->geometry().right() + 1 + Gap,
                field->geometry().top() + (field->height() - label->height()) / 2);
    return label;
}

} // namespace

void mark(QWidget* field, Kind kind, const QString& reason) {
    if (!field)
        return;
    // Clearing a reason does not create a label that has nothing to show.
    QLabel* label = markOf(field, !reason.isEmpty());
    if (!label)
        return;
    label->setProperty(propertyOf(kind), reason);
    QStringList reasons;
    for (const Kind k : Kinds)
        if (const QString r = label->property(propertyOf(k)).toString(); !r.isEmpty())
            reasons << r;
    const QString shown = reasons.join(QStringLiteral("；"));
    label->setToolTip(shown);
    field->setToolTip(shown);
    // A cleared mark is hidden rather than deleted, and the next reason reuses it.
    label->setVisible(!shown.isEmpty());
}

QString reason(const QWidget* field) {
    const QLabel* label = field ? markOf(field, false) : nullptr;
    return label ? label->toolTip() : QString();
}

} // namespace app::FieldMarks
