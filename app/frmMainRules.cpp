// The office's rules for the fields (字段规则): a field that breaks its rule is marked as soon as he
// leaves it, and 提交 lists every broken rule at once and stores nothing.
#include "app/FieldMarks.h"
#include "app/FormRules.h"
#include "app/frmMain.h"
#include "binding/FormSql.h"
#include "toolkit/MessageBox.h"
#include "toolkit/PictureControl.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace app {

namespace {

const QString Photo = QStringLiteral("照片");

QString tagOf(const QWidget* field) {
    return field->property("Tag").toString();
}

} // namespace

void frmMain::watchRules() {
    for (QWidget* member : Text1.Members()) {
        if (auto* line = qobject_cast<QLineEdit*>(member))
            connect(line, &QLineEdit::editingFinished, this, [this, line] { checkField(line, true); });
        else
            member->installEventFilter(this); // a box of several lines is left through its focus
    }
    for (QWidget* member : Combo1.Members())
        if (auto* list = qobject_cast<QComboBox*>(member))
            connect(list, &QComboBox::activated, this, [this, list] { checkField(list, true); });
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        if (auto* lines = qobject_cast<QPlainTextEdit*>(watched); lines && Text1.Members().contains(lines))
            checkField(lines, true);
    return QWidget::eventFilter(watched, event);
}

const support::FieldRule* frmMain::ruleFor(const QString& field) const {
    for (const support::FieldRule& rule : rules_)
        if (rule.field == field)
            return &rule;
    return nullptr;
}

QString frmMain::captionOf(QWidget* field) const {
    // The caption the page shows beside the field, without its colon; a field of the grids has none and
    // is named by its column.
    for (const QLabel* label : field->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == field)
            return label->text().remove(u'：').remove(u':');
    return tagOf(field);
}

QString frmMain::checkField(QWidget* field, bool tell) {
    const support::FieldRule* rule = ruleFor(tagOf(field));
    if (!rule || !Command6->isEnabled()) // while submitting is closed there is nothing to mend
        return QString();
    const QString problem = rule->problem(binding::FormSql::BoundTexts({field}).join(QString()));
    FieldMarks::mark(field, FieldMarks::Kind::Rule, problem);
    if (tell && !problem.isEmpty())
        setStatus({QStringLiteral("提示:") + captionOf(field) + problem + u'！', false});
    return problem;
}

bool frmMain::checkRules() {
    QStringList problems;
    QWidget* first = nullptr;
    for (const toolkit::ControlArray* group : {&Text1, &Combo1}) {
        for (QWidget* member : group->Members()) {
            const QString problem = checkField(member, false);
            if (problem.isEmpty())
                continue;
            problems << captionOf(member) + QStringLiteral("：") + problem;
            // The first in the order of the pages: page by page, top to bottom.
            if (!first || pageOf(member) < pageOf(first) ||
                (pageOf(member) == pageOf(first) && member->y() < first->y()))
                first = member;
        }
    }
    const support::FieldRule* photo = ruleFor(Photo);
    const bool photoMissing = photo && photo->required && !Image1->HasPicture();
    if (photoMissing)
        problems.prepend(QStringLiteral("照片：请选择照片"));
    if (problems.isEmpty())
        return true;
    toolkit::showNotice(QStringLiteral("报名信息有以下问题,请修改后再提交：\n") + problems.join(u'\n'), this);
    QWidget* focus = photoMissing ? static_cast<QWidget*>(Command12) : first;
    goToPage(pageOf(focus));
    focus->setFocus();
    refusedProblems_ = int(problems.size());
    return false;
}

int frmMain::pageOf(const QWidget* control) const {
    for (int i = 0; i < Frame1.Count(); ++i)
        if (Frame1.Item(i)->isAncestorOf(control))
            return i;
    return 0;
}

void frmMain::goToPage(int page) {
    CurrentPage = qint16(page);
    Command2->setEnabled(page > 0);
    Command3->setEnabled(page < 4);
    showPage(page);
}

} // namespace app
