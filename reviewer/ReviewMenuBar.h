#pragma once

#include <QKeySequence>
#include <QList>
#include <QMenuBar>
#include <QString>
#include <functional>

namespace reviewer {

// The reviewer's window's menu bar: each menu a list of commands, each command an action with its
// object name ("actionPass"), its text and its shortcut, which the menu shows beside it and which
// works wherever the focus is in the window.
class ReviewMenuBar : public QMenuBar {
    Q_OBJECT
public:
    struct Command {
        const char* objectName;
        QString text;
        QKeySequence shortcut; // none for a command without one
        std::function<void()> run;
    };
    struct Menu {
        QString title;
        QList<Command> commands;
    };

    ReviewMenuBar(const QList<Menu>& menus, QWidget* parent);

    // Every command that has a shortcut, one "快捷键　菜单 → 命令" a line, in the menus' order.
    QString shortcuts() const;
};

} // namespace reviewer
