#pragma once

#include <QString>

class QWidget;

namespace toolkit {

enum class MsgIcon { None, Information, Critical, Question, Warning };
// With YesNo, Yes is the default button; with YesNoDefaultNo, No is: a question whose Yes loses
// something is not answered Yes by a hurried Enter.
enum class MsgButtons { Ok, YesNo, YesNoDefaultNo };
enum class MsgAnswer { Ok, Yes, No };

// The application's title: the caption of message boxes that have no title of their own.
QString applicationTitle();

// Shows a modal message box and returns the button that closed it. Every message box of the program
// goes through here, so that a test can record and answer it (see MessageBoxHook).
MsgAnswer showMessage(const QString& text, MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                      const QString& title = QString(), QWidget* parent = nullptr);

// The program's two everyday boxes, each with OK alone: a notice ("提示", information icon) and an
// error ("错误信息", critical icon; `details`, when not empty, behind its details button).
void showNotice(const QString& text, QWidget* parent = nullptr);
void showError(const QString& text, QWidget* parent = nullptr, const QString& details = QString());

// One box as the program asked for it; title is already resolved (never empty) when a hook sees it.
// details, when not empty, is the box's detailed text, behind its "详细信息" button (Qt's own caption
// under the Chinese translation), for what the person in front of the box need not read.
struct MessageRecord {
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    QString title;
    QString details;
};

// The same for a box with details: shows `box` (an empty title is the application's title).
MsgAnswer showMessage(MessageRecord box, QWidget* parent = nullptr);

// Test hook: while a hook is installed, boxes are handed to it instead of being shown.
class MessageBoxHook {
public:
    virtual ~MessageBoxHook() = default;
    virtual MsgAnswer answer(const MessageRecord& box) = 0;
};

// Installs the hook (nullptr removes it) and returns the one it replaces.
MessageBoxHook* setMessageBoxHook(MessageBoxHook* hook);

} // namespace toolkit
