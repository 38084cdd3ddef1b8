#pragma once

#include <QLabel>
#include <QString>

namespace toolkit {

// A one-line status label, sized to its text up to its maximum width. A longer text is shown cut
// with "…" and whole in the label's tooltip, so that it can always be read in full. text() is always
// the whole text.
class StatusLabel : public QLabel {
    Q_OBJECT
public:
    explicit StatusLabel(const QString& text, QWidget* parent = nullptr);

    void setStatus(const QString& text);
    // True when the label shows its text cut.
    bool Elided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
};

} // namespace toolkit
