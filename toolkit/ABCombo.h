#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

class QComboBox;

namespace toolkit {

// A small combo control: an editable drop-down list driven through CBClear, CBAddItem and Text. A
// Null item (an invalid QVariant) is added as an empty entry.
class ABCombo : public QWidget {
    Q_OBJECT
public:
    explicit ABCombo(QWidget* parent = nullptr);

    void CBClear();
    void CBAddItem(const QVariant& item);

    // The shown text. Setting a text that the list holds selects that entry; any other text is shown
    // in the edit field without changing the list.
    QString Text() const;
    void setText(const QString& text);

    int ItemCount() const;
    QString Item(int index) const;

private:
    QComboBox* box_;
};

} // namespace toolkit
