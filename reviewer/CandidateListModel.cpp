/*
 * Feeds the candidates' table from the database one page at a time. The number of rows comes from
 * counts per state, not from the rows themselves, so a view can size itself before any page is
 * read. data() goes through line() to page(), which answers from a small cache or runs a query.
 * Whatever changes the order or the set of rows must empty pages_ and recent_ together, since
 * cached pages are known only by their number.
 */
#include "reviewer/CandidateListModel.h"

#include "office/CandidateState.h"
#include "office/Completeness.h"

#include <algorithm>

namespace reviewer {

namespace {

// The columns shown, in their order: those of the rows, each of which can sort the list, then what a
// page's rows are checked for (office::addPageDetails), which cannot.
const office::CandidateColumn Columns[] = {
    office::CandidateColumn::Id,       office::CandidateColumn::Name,      office::CandidateColumn::Post,
    office::CandidateColumn::Language, office::CandidateColumn::State,     office::CandidateColumn::Room,
    office::CandidateColumn::Seat,     office::CandidateColumn::Submitted,
};
// Shown after the sortable columns in the order of Details: with eight of those, column 8 is the
// completeness and column 9 the change mark.
enum class Detail { Completeness, ChangedSinceDecision };
const Detail Details[] = {Detail::Completeness, Detail::ChangedSinceDecision};
constexpr int SortableColumns = int(std::size(Columns));

QString heading(Detail detail) {
    return detail == Detail::Completeness ? QStringLiteral("完整性") : QStringLiteral("已修改");
}

QString cell(const office::CandidateLine& line, Detail detail) {
    // Neither detail is given for a candidate who has not submitted, so both cells stay blank
    // instead of calling his form complete.
    if (line.state == office::CandidateState::NotSubmitted)
        return QString();
    if (detail == Detail::ChangedSinceDecision)
        return line.changedSinceDecision ? QStringLiteral("已修改") : QString();
    return line.missing.isEmpty() ? QStringLiteral("完整") : office::Completeness::describe(line.missing);
}

QString heading(office::CandidateColumn column) {
    switch (column) {
    case office::CandidateColumn::Id:
        return QStringLiteral("身份证号码");
    case office::CandidateColumn::Name:
        return QStringLiteral("姓名");
    case office::CandidateColumn::Post:
        return QStringLiteral("应聘岗位");
    case office::CandidateColumn::Language:
        return QStringLiteral("试卷语言");
    case office::CandidateColumn::State:
        return QStringLiteral("状态");
    case office::CandidateColumn::Room:
        return QStringLiteral("考场号");
    case office::CandidateColumn::Seat:
        return QStringLiteral("座位号");
    case office::CandidateColumn::Submitted:
        return QStringLiteral("提交时间");
    }
    return QString();
}

QString cell(const office::CandidateLine& line, office::CandidateColumn column) {
    switch (column) {
    case office::CandidateColumn::Id:
        return line.id;
    case office::CandidateColumn::Name:
        return line.name;
    case office::CandidateColumn::Post:
        return line.post;
    case office::CandidateColumn::Language:
        return line.language;
    case office::CandidateColumn::State:
        return office::stateName(line.state);
    case office::CandidateColumn::Room:
        // Falls back to the room's id when it has no number.
        return line.roomNumber.isEmpty() ? line.roomId : line.roomNumber;
    case office::CandidateColumn::Seat:
        return line.seat;
    case office::CandidateColumn::Submitted:
        return line.submitted;
    }
    return QString();
}

} // namespace

// Reads nothing yet: the list has no rows until setFilter() or refresh() is called.
CandidateListModel::CandidateListModel(office::Database& database, QObject* parent)
    : QAbstractTableModel(parent), query_(database) {}

int CandidateListModel::rowCount(const QModelIndex& parent) const {
    // A table has no rows below a cell, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(rows_);
}

int CandidateListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : SortableColumns + int(std::size(Details));
}

int CandidateListModel::columnOf(office::CandidateColumn column) {
    return int(std::find(std::begin(Columns), std::end(Columns), column) - std::begin(Columns));
}

bool CandidateListModel::sorts(int column) {
    return column >= 0 && column < SortableColumns;
}

QVariant CandidateListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= columnCount())
        return {};
    return sorts(section) ? heading(Columns[section]) : heading(Details[section - SortableColumns]);
}

QVariant CandidateListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const std::optional<office::CandidateLine> found = line(index.row());
    if (!found)
        return {};
    if (role == Qt::ToolTipRole)
        return found->name + u' ' + found->id;
    if (!sorts(index.column()))
        return cell(*found, Details[index.column() - SortableColumns]);
    return cell(*found, Columns[index.column()]);
}

// Row 250 is at offset 50 of page 2. The page may hold fewer lines than the counts promised, so
// the offset is checked against its real size too. The line is returned as a copy, which outlives
// its page in the cache.
std::optional<office::CandidateLine> CandidateListModel::line(int row) const {
    if (row < 0 || row >= rows_)
        return std::nullopt;
    const QList<office::CandidateLine>* lines = page(row / PageSize);
    if (!lines || row % PageSize >= lines->size())
        return std::nullopt;
    return lines->at(row % PageSize);
}

// The pointer is good only until the cache next changes. A page found is moved to the end of
// recent_, so the first number there is always the one longest unused. A failed read is not
// cached, so the next request for the page tries again.
const QList<office::CandidateLine>* CandidateListModel::page(int number) const {
    if (auto found = pages_.find(number); found != pages_.end()) {
        recent_.removeOne(number);
        recent_.append(number);
        return &found.value();
    }
    // Views ask through const methods, while the query and the signal need a model that is not
    // const.
    auto& self = const_cast<CandidateListModel&>(*this);
    auto read = self.query_.rows(filter_, order_, qint64(number) * PageSize, PageSize);
    if (!read) {
        emit self.failed(read.message());
        return nullptr;
    }
    // Makes room before inserting, so that the cache never exceeds its limit.
    while (recent_.size() >= CachedPages)
        pages_.remove(recent_.takeFirst());
    recent_.append(number);
    return &pages_.insert(number, std::move(read).value()).value();
}

void CandidateListModel::sort(int column, Qt::SortOrder order) {
    if (!sorts(column))
        return; // the list keeps its order (CandidateListPanel puts the heading's mark back)
    order_ = office::CandidateOrder{Columns[column], order == Qt::DescendingOrder};
    if (!read_)
        return; // the view sorts as it is set up, before the list is first read: only the order is kept
    reorder();  // a new order holds the same candidates: the counts stand
    emit sorted();
}

void CandidateListModel::setFilter(const office::CandidateListFilter& filter,
                                   const std::optional<office::CandidateOrder>& order) {
    // Must be worked out before filter_ is overwritten. It requires an earlier read, because
    // without one there are no counts to reuse.
    const bool sameCandidates = read_ && filter.post == filter_.post && filter.search == filter_.search;
    filter_ = filter;
    if (order)
        order_ = *order;
    if (sameCandidates) { // only the state (and so maybe the order) changed, which the counts ignore
        reset();
        emit refreshed();
        return;
    }
    read();
}

void CandidateListModel::refresh() {
    if (const auto checked = query_.checkPasses(); !checked)
        emit failed(checked.message());
    // Forgetting the kept totals forces read() to count again even when there is no post or
    // search.
    everyone_.reset();
    read();
}

// The old state is taken from the line as listed and the new one from the database; the difference
// corrects the counts, and then the row is removed, the order read anew, or the line patched where
// it is.
CandidateListModel::Changed CandidateListModel::candidateChanged(int row) {
    const std::optional<office::CandidateLine> shown = line(row);
    if (!shown)
        return Changed::Unknown;
    const auto now = query_.stateNow(shown->id);
    if (!now)
        emit failed(now.message());
    if (!now || !now->has_value())
        return Changed::Unknown;
    const office::CandidateState before = shown->state, after = **now;
    // A state whose count falls to zero is removed from the map. If one of 12 candidates in a
    // state leaves it, 11 remain there and the new state gains one; an unchanged state alters
    // nothing.
    const auto move = [&](QMap<office::CandidateState, qint64>& counts) {
        if (before == after)
            return;
        if (--counts[before] <= 0)
            counts.remove(before);
        ++counts[after];
    };
    move(counts_);
    // With a post or search set, counts_ covers only part of the list, so the totals are corrected
    // separately. Otherwise both describe the same candidates and a copy will do.
    if (everyone_ && (!filter_.post.isEmpty() || !filter_.search.isEmpty()))
        move(*everyone_);
    else if (everyone_)
        everyone_ = counts_;
    if (filter_.state && before != after) {
        beginRemoveRows(QModelIndex(), row, row);
        // Every later row moves up by one, so pages cached from the old numbering would show the
        // wrong candidates.
        pages_.clear();
        recent_.clear();
        lengthFromCounts();
        endRemoveRows();
        emit refreshed();
        return Changed::Left;
    }
    // The state's column is not the only order affected: with the newest decisions last, a
    // decision can move the row even if the state stays the same.
    if (order_.newestDecisionsLast || (order_.column == office::CandidateColumn::State && before != after)) {
        reorder();
        emit refreshed();
        return Changed::Moved;
    }
    // Patches the cached line, so that the repaint needs no query.
    if (auto found = pages_.find(row / PageSize); found != pages_.end() && row % PageSize < found->size())
        (*found)[row % PageSize].state = after;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit refreshed();
    return Changed::InPlace;
}

void CandidateListModel::reorder() {
    pages_.clear();
    recent_.clear();
    // Tells the views that every cell may differ while the number of rows stands. An empty list
    // has no last row to name, hence the check.
    if (rows_ > 0)
        emit dataChanged(index(0, 0), index(int(rows_) - 1, columnCount() - 1));
}

void CandidateListModel::reset() {
    beginResetModel();
    pages_.clear();
    recent_.clear();
    lengthFromCounts();
    endResetModel();
}

// A state missing from the map counts as 0. The sum over all states is the length when no state is
// chosen.
void CandidateListModel::lengthFromCounts() {
    rows_ = 0;
    if (filter_.state)
        rows_ = counts_.value(*filter_.state);
    else
        for (const qint64 n : std::as_const(counts_))
            rows_ += n;
}

void CandidateListModel::read() {
    read_ = true;
    beginResetModel();
    pages_.clear();
    recent_.clear();
    rows_ = 0;
    counts_.clear();
    const bool everyone = filter_.post.isEmpty() && filter_.search.isEmpty();
    // The kept totals answer for the whole list, so clearing a search costs no new count.
    if (everyone && everyone_) {
        counts_ = *everyone_;
        lengthFromCounts();
        endResetModel();
        emit refreshed();
        return;
    }
    // One pass over the candidates gives both: the list's length is the count of its state, or of all.
    auto counts = query_.countsByState(filter_);
    if (counts) {
        counts_ = *counts;
        if (everyone)
            everyone_ = counts_;
        lengthFromCounts();
    }
    endResetModel();
    // Emitted only after the reset has ended, so that a receiver finds a consistent model. After a
    // failed count that model is empty.
    if (!counts)
        emit failed(counts.message());
    emit refreshed();
}

} // namespace reviewer
