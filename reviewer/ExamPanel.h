#pragma once

#include "office/DecisionSigner.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace office {
class Database;
}

namespace reviewer {

// The exam ("exam"): its date and time as the ticket shows them, and its phase, chosen from the
// values that have a meaning; a change of phase is made only after a confirmation that says what it
// opens and closes for every candidate. A new date, which every pass signs, is stored while signed
// passes exist only with the window's key, after a confirmation that says how many signed passes and
// seats are signed again with it. Each change goes through the office, with its audit row.
class ExamPanel : public QWidget {
    Q_OBJECT
public:
    explicit ExamPanel(office::Database& database, QWidget* parent = nullptr);

    // Reads the three parameters again: the tab shows what is stored.
    void reload();
    // Where the signer comes from (the window's key); none signs nothing.
    void setSigner(std::function<office::DecisionSigner()> signer) { signer_ = std::move(signer); }

signals:
    // 保存 is done: `done` says what was stored, and what another office changed meanwhile, which the
    // tab now shows too.
    void saved(const QString& done);

private:
    // Stores what was changed, after the confirmation of a change of phase ("否": nothing is stored).
    // False when nothing was stored, or when a value failed (what was typed then stays).
    bool save();
    // Before a new date is stored: how many signed passes it breaks, and, when there are some, the
    // refusal without a key or the confirmation of signing them again. False: nothing is to be stored.
    bool confirmNewDate(const QString& date);

    QLineEdit* date_;         // "examDate"
    QLineEdit* time_;         // "examTime"
    QComboBox* phase_;        // "phase"
    QPushButton* saveButton_; // "saveExam"
    QLabel* effect_;          // "phaseEffect": what the phase chosen does

    office::Database& database_;
    std::function<office::DecisionSigner()> signer_ = [] { return office::DecisionSigner(); };
    QString storedDate_;
    QString storedTime_;
    QString storedPhase_;
};

} // namespace reviewer
