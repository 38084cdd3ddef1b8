#pragma once

#include "office/CandidateQuery.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <optional>

namespace office {
class Database;
}

namespace reviewer {

// The candidates' list as a table model over office::CandidateQuery: it knows how many rows the
// filter lets through and fetches a page of them when a view first shows one of its rows, keeping
// only the few pages seen last. Sorting and filtering are new queries; nothing of the list is held
// beyond the page cache and the counts per state, which only refresh() and a new post or search
// count again (a decision moves its candidate between them, see candidateChanged).
class CandidateListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageSize = 100;
    static constexpr int CachedPages = 8;

    explicit CandidateListModel(office::Database& database, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The view's column of a column that sorts the list.
    static int columnOf(office::CandidateColumn column);
    // Whether a click on the heading of `column` sorts the list: not on what is checked for the rows of
    // a page alone (完整性, 已修改), which the database cannot sort by.
    static bool sorts(int column);

    const office::CandidateListFilter& filter() const { return filter_; }
    const office::CandidateOrder& order() const { return order_; }
    // A new filter, and with `order` a new order, read at once.
    void setFilter(const office::CandidateListFilter& filter,
                   const std::optional<office::CandidateOrder>& order = std::nullopt);
    // Reads the list again (after a change), keeping filter and order, with the passes checked anew
    // (office::CandidateQuery::checkPasses); a new filter or order keeps the last check.
    void refresh();

    // Where the candidate of a row stands after a change to his row that keeps him on the filter's post
    // and search (a decision): the counts move him from the state the list showed him in to the state
    // he has now, read for him alone, without counting the list again.
    enum class Changed {
        InPlace, // his line shows his new state in the same row
        Left,    // the filter's state lets him through no longer: his row is removed, the next ones move up
        Moved,   // the order depends on his change: the list is read anew in its order
        Unknown, // his state could not be read (failed was emitted): refresh() counts the list again
    };
    Changed candidateChanged(int row);

    // The line of a row, fetching its page when needed; nullopt outside the list or when reading failed.
    std::optional<office::CandidateLine> line(int row) const;
    // The counts per state of the last refresh (post and search applied, not the state).
    const QMap<office::CandidateState, qint64>& stateCounts() const { return counts_; }
    // How many pages are held now: never more than CachedPages.
    int cachedPages() const { return int(pages_.size()); }

    office::CandidateQuery& query() { return query_; }

signals:
    // Reading the list failed; the message is one line for a box.
    void failed(const QString& message);
    // The list was read again, or its counts changed: rows, counts.
    void refreshed();
    // The list was read again in a new order (a click on a heading); the view's selection is on rows
    // that now hold other candidates.
    void sorted();

private:
    const QList<office::CandidateLine>* page(int number) const;
    // Reads the counts and the length of the list with the passes as last checked; the counts of the
    // whole list are taken as kept when the filter has no post and no search.
    void read();
    // The list read anew at the length the counts give, the counts as they stand.
    void reset();
    // The same candidates in a new order: the pages read anew, the view's rows kept (a reset would
    // have the view lay out every row of the list again).
    void reorder();
    // The length of the list from the counts: the count of its state, or of all.
    void lengthFromCounts();

    office::CandidateQuery query_;
    office::CandidateListFilter filter_;
    office::CandidateOrder order_;
    bool read_ = false; // refresh() has read the list at least once
    qint64 rows_ = 0;
    QMap<office::CandidateState, qint64> counts_;
    // The counts of the whole list (no post, no search) since refresh() last counted them, kept up to
    // date by candidateChanged: a cleared search or a state filter needs no count.
    std::optional<QMap<office::CandidateState, qint64>> everyone_;
    mutable QMap<int, QList<office::CandidateLine>> pages_;
    mutable QList<int> recent_; // page numbers, the last used last
};

} // namespace reviewer
