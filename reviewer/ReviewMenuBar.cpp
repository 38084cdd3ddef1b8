/*
 * Builds a menu bar from a plain list of menus and commands, and writes its help text from the
 * resulting actions, so that the two cannot drift apart.
 */
#include "reviewer/ReviewMenuBar.h"

#include <QAction>
#include <QMenu>

namespace reviewer {

ReviewMenuBar::ReviewMenuBar(const QList<Menu>& menus, QWidget* parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("menuBar"));
    for (const Menu& menu : menus) {
        QMenu* items = addMenu(menu.title);
        for (const Command& command : menu.commands) {
            QAction* action = items->addAction(command.text);
            action->setObjectName(QString::fromLatin1(command.objectName));
            action->setShortcut(command.shortcut);
            // The connection keeps its own copy of `run`, so the list passed in may be a
            // temporary.
            connect(action, &QAction::triggered, this, command.run);
        }
    }
}

QString ReviewMenuBar::shortcuts() const {
    QStringList lines;
    // Relies on each top-level action having a submenu, as addMenu() gives it.
    for (QAction* menu : actions())
        for (QAction* action : menu->menu()->actions())
            if (!action->shortcut().isEmpty())
                lines << QStringLiteral("%1　%2 → %3")
                             .arg(action->shortcut().toString(QKeySequence::NativeText), menu->text(),
                                  action->text());
    return lines.join(u'\n');
}

} // namespace reviewer
