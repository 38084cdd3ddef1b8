#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace reviewer {

// The review decision on the candidate shown: "通过" ("pass"), or "不通过" ("fail") with a reason
// chosen from the department's common reasons or typed ("reason"); a typed reason can be kept as a
// common one ("saveReason") and a common one dropped ("removeReason"). The panel only asks; the
// window decides through the office.
class DecisionPanel : public QWidget {
    Q_OBJECT
public:
    explicit DecisionPanel(QWidget* parent = nullptr);

    void setReasons(const QStringList& reasons);
    QString reason() const; // trimmed
    void clearReason();
    // Puts the focus in the reason box, for a reason to be chosen or typed.
    void focusReason();
    // Enables the decision for a candidate that can be reviewed.
    void setDecidable(bool decidable);
    bool isDecidable() const;

signals:
    void passRequested();
    void failRequested(const QString& reason);
    void saveReasonRequested(const QString& reason);
    void removeReasonRequested(const QString& reason);

private:
    QPushButton* passButton_;   // "pass"
    QPushButton* failButton_;   // "fail"
    QComboBox* reasonBox_;      // "reason": editable
    QPushButton* saveReason_;   // "saveReason"
    QPushButton* removeReason_; // "removeReason"
};

} // namespace reviewer
