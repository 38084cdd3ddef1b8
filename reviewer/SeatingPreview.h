#pragma once

#include "office/DecisionSigner.h"
#include "office/SeatingPlan.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;
namespace office {
class Database;
}

namespace reviewer {

// Automatic seating shown before it is written ("seatingPreview"): a summary ("previewSummary"), how
// many candidates of each paper language each room gets ("previewRooms"), who stays without a seat and
// why ("previewUnseated"); "confirmSeating" writes what is shown, "cancelSeating" drops it. The plan
// shown is the one the office then writes: when the database changed in between, nothing is written and
// the seating as it now would be is shown instead.
class SeatingPreview : public QWidget {
    Q_OBJECT
public:
    explicit SeatingPreview(office::Database& database, QWidget* parent = nullptr);

    // Where the signer of the seats comes from (the window's key).
    void setSigner(std::function<office::DecisionSigner()> signer) { signer_ = std::move(signer); }

    // Works out the seating with `options` and shows it; false (and failed()) when it cannot.
    bool workOut(const office::SeatingOptions& options);
    // Whether a seating is shown, waiting for its confirmation.
    bool isPending() const { return shown_.has_value(); }

signals:
    // The seats shown were written; `done` says what happened.
    void seated(const QString& done);
    // Nothing was written: the seating changed since it was shown, and is shown again as it now is.
    void outOfDate();
    // No seating is pending any more: written, or dropped.
    void closed();
    void failed(const QString& message);

private:
    void confirm();
    void drop();

    QLabel* summary_;
    QTableWidget* rooms_;
    QTableWidget* unseated_;
    QPushButton* confirm_;

    office::Database& database_;
    std::function<office::DecisionSigner()> signer_ = [] { return office::DecisionSigner(); };
    std::optional<office::SeatingPlan> shown_; // with the options it was worked out with
    office::SeatingOptions options_;
};

} // namespace reviewer
