#pragma once

#include "office/CandidateQuery.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
namespace office {
class Database;
}

namespace reviewer {

class CandidateListModel;

// The candidates' list: the counts per state above it, filters by state and post, a search by
// number or name, and the table ("candidates") sorted by a click on any heading. The table is a view
// over CandidateListModel, so it stays quick with any number of candidates.
// A new filter or search keeps the current candidate current when the list still holds him, else its
// first row becomes current; currentChanged comes once, for whoever is current after it. A sort keeps
// him current and selected, in view, and emits nothing for him: what is shown of him stays as it is.
class CandidateListPanel : public QWidget {
    Q_OBJECT
public:
    explicit CandidateListPanel(office::Database& database, QWidget* parent = nullptr);

    // The filter and order the list is read with (an export writes the list as it is shown).
    const office::CandidateListFilter& filter() const;
    const office::CandidateOrder& order() const;
    // The candidate of the current row; empty when none.
    QString currentId() const;
    // The candidates of the selected rows, in row order, as the list shows them.
    QList<office::CandidateLine> selectedLines() const;
    // Their identity numbers.
    QStringList selectedIds() const;
    // Makes `row` current (and the only one selected) and shows it.
    void selectRow(qint64 row);

    // Reads the list again after a change, keeping the filter and order; the current candidate stays
    // current when the list still holds him, else the row he was on does. Emits currentChanged for
    // whoever is current afterwards (the reset of the list clears the selection), so that what is
    // shown of him is read again.
    void refresh();
    // Moves to the first candidate awaiting review from the current row on (from the top when there
    // is none below); false when no candidate of the list awaits review.
    bool moveToNextAwaitingReview(bool includeCurrent = false);
    // After a decision on the current candidate: his line and the counts follow his new state, read
    // for him alone (refresh(), F5, counts the whole list again, with what other reviewers decided),
    // then moveToNextAwaitingReview(true), with currentChanged emitted once, for the row it ends on
    // (the decided candidate only when no other awaits review).
    bool moveOnAfterDecision();

    // The focus to the table, where the arrow keys move through the list.
    void focusList();
    // The focus to the search, its text selected for a new one.
    void focusSearch();

signals:
    // The current candidate changed (empty id: none).
    void currentChanged(const QString& id);
    // The buttons under the list: read everything again (F5), export the list as CSV, and the tickets
    // of the selected candidates to the printer or (pdf) into a PDF file.
    void refreshRequested();
    void exportRequested();
    void printTicketsRequested(bool pdf);

private:
    // Whether the candidate current before the list was read is shown again when he still is after
    // it: yes when it was read for a change, which may be his; no when only its order changed.
    enum class SameCandidate { ShowAgain, KeepShown };
    // Reads the list with `read` (its reset clears the selection), then settle()s with the candidate
    // who was current.
    void reread(const std::function<void()>& read, qint64 fallbackRow, SameCandidate same,
                const std::function<void()>& thenMove = {});
    // After the list was read: makes `kept` current when the list holds him, else row `fallbackRow`
    // (the last when the list is shorter; none when negative), runs `thenMove`, and only then emits
    // currentChanged, once, for the row it ends on: when he is not the one shown, or when he is and
    // `same` says to show him again.
    void settle(const QString& kept, qint64 fallbackRow, SameCandidate same,
                const std::function<void()>& thenMove = {});
    // The same with the row known: makes `row` current (the last when the list is shorter; none when
    // negative), runs `thenMove`, then emits currentChanged as settle() does.
    void settleOn(qint64 row, SameCandidate same, const std::function<void()>& thenMove = {});
    void applyFilter();
    // The heading's mark on the column of the list's order.
    void showOrder();
    void showCounts();
    void showFailure(const QString& message);
    int currentRow() const;

    QComboBox* stateFilter_;     // "stateFilter": 全部, then the states
    QComboBox* postFilter_;      // "postFilter": 全部岗位, then the posts of 词典
    QLineEdit* search_;          // "search"
    QLabel* counts_;             // "counts"
    QTableView* table_;          // "candidates"
    QPushButton* refreshButton_; // "refresh"
    QPushButton* exportButton_;  // "export"
    QPushButton* printButton_;   // "printTickets"
    QPushButton* pdfButton_;     // "ticketsPdf"
    CandidateListModel* model_;
    QTimer* searchDelay_;
    QString lastId_;     // whom currentChanged was emitted for last: the candidate shown
    bool quiet_ = false; // settle() is choosing the row: currentChanged waits for its end
    bool failureShown_ = false;
};

} // namespace reviewer
