#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <utility>

namespace toolkit {

// A control group: controls of one name told apart by an index, as a window's Text1(0), Text1(5), ...
// Indices may have gaps; members are walked in index order. Each member's objectName is the group's
// name with its index in parentheses.
class ControlArray {
public:
    explicit ControlArray(QString name = QString()) : name_(std::move(name)) {}

    const QString& Name() const { return name_; }

    // Adds `control` at `index` (replacing a member there) and names it "Name(index)".
    void Add(int index, QWidget* control);
    QWidget* Item(int index) const; // nullptr when there is no member at `index`
    int Count() const { return int(members_.size()); }
    int UBound() const; // highest index; -1 for an empty group

    // Members in index order, for range-for: `for (QWidget* w : group.Members())`.
    QList<QWidget*> Members() const;

    template <typename T> T* ItemAs(int index) const { return qobject_cast<T*>(Item(index)); }

private:
    QString name_;
    std::map<int, QPointer<QWidget>> members_;
};

} // namespace toolkit
