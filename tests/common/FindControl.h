#pragma once

#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace testsupport {

// Finds a window's controls as a user's script would: by object name ("Text1(5)", "Command9",
// "Label6"), never through the window's members. A control that is missing, named twice or of
// another type fails the test and ends it (the exception reaches GoogleTest), so a renamed object
// name cannot go unnoticed.
template <typename T = QWidget> T* find(const QObject* window, const QString& objectName) {
    const QList<T*> found = window->findChildren<T*>(objectName);
    if (found.size() != 1)
        throw std::runtime_error(QStringLiteral("%1 control(s) named \"%2\" of the wanted type in %3")
                                     .arg(found.size())
                                     .arg(objectName, window->objectName())
                                     .toStdString());
    return found.first();
}

template <typename T = QWidget> T* find(const QObject& window, const QString& objectName) {
    return find<T>(&window, objectName);
}

// The members of the control group `group` ("Text1" finds "Text1(0)", "Text1(5)", ...) in index
// order; none is a failure as above.
template <typename T = QWidget> QList<T*> findGroup(const QObject* window, const QString& group) {
    const QRegularExpression member(
        QStringLiteral("^%1\\((\\d+)\\)$").arg(QRegularExpression::escape(group)));
    QList<T*> members = window->findChildren<T*>(member);
    if (members.isEmpty())
        throw std::runtime_error(QStringLiteral("no control of the group \"%1\" in %2")
                                     .arg(group, window->objectName())
                                     .toStdString());
    const auto index = [&member](const T* control) {
        return member.match(control->objectName()).captured(1).toInt();
    };
    std::sort(members.begin(), members.end(), [&](const T* a, const T* b) { return index(a) < index(b); });
    return members;
}

} // namespace testsupport
