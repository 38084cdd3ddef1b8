/*
 * Builds the candidates' list and keeps a candidate current while the list under him is read
 * again, sorted or changed by a decision. Such a change goes through reread(), settle() or
 * settleOn(): the current id is noted, the model reads, a row is chosen, and currentChanged goes
 * out at the end. While quiet_ is set the selection handler stays silent, so rows passed on the
 * way are not announced; lastId_ holds who was announced last. The current row and the selection
 * live in the table's selection model, the filter and the order in the list model.
 */
#include "reviewer/CandidateListPanel.h"

#include "reviewer/CandidateListModel.h"
#include "reviewer/Controls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace reviewer {

namespace {

constexpr int SearchDelayMs = 250; // typing pauses this long before the list is read again
constexpr int NearbyRows = 3 * CandidateListModel::PageSize; // looked at before asking the database

} // namespace

CandidateListPanel::CandidateListPanel(office::Database& database, QWidget* parent)
    : QWidget(parent), model_(new CandidateListModel(database, this)), searchDelay_(new QTimer(this)) {
    setObjectName(QStringLiteral("candidateList"));

    stateFilter_ = new QComboBox(this);
    stateFilter_->setObjectName(QStringLiteral("stateFilter"));
    stateFilter_->addItem(QStringLiteral("全部状态"));
    // The state goes along as item data. The first entry has none, and applyFilter() reads that as
    // no filter by state.
    for (const office::CandidateState state : office::allStates())
        stateFilter_->addItem(office::stateName(state), int(state));

    postFilter_ = new QComboBox(this);
    postFilter_->setObjectName(QStringLiteral("postFilter"));
    postFilter_->addItem(QStringLiteral("全部岗位"));
    if (const auto posts = model_->query().posts())
        postFilter_->addItems(*posts);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(QStringLiteral("身份证号码或姓名"));
    search_->setClearButtonEnabled(true);

    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("counts"));
    counts_->setWordWrap(true);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("candidates"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSortingEnabled(true);
    table_->sortByColumn(0, Qt::AscendingOrder);
    table_->setWordWrap(false);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // 身份证号码 … 座位号, 提交时间, 完整性; the last column takes the rest.
    const int widths[] = {150, 64, 72, 64, 56, 52, 52, 140, 110};
    for (int column = 0; column < int(std::size(widths)); ++column)
        table_->horizontalHeader()->resizeSection(column, widths[column]);
    setMinimumWidth(420);
    // Tab goes on to the next control; the arrow keys move within the list.
    table_->setTabKeyNavigation(false);
    table_->horizontalHeader()->setStretchLastSection(true);

    refreshButton_ =
        reviewer::button("refresh", QStringLiteral("刷新"), this, QStringLiteral("重新读取考生名单（F5）"));
    exportButton_ =
        reviewer::button("export", QStringLiteral("导出CSV"), this, QStringLiteral("按当前筛选导出考生名单"));
    printButton_ = reviewer::button("printTickets", QStringLiteral("打印准考证"), this,
                                    QStringLiteral("打印所选考生的准考证"));
    pdfButton_ = reviewer::button("ticketsPdf", QStringLiteral("准考证存为PDF"), this,
                                  QStringLiteral("把所选考生的准考证保存为PDF文件"));

    auto* filters = new QHBoxLayout;
    filters->addWidget(stateFilter_);
    filters->addWidget(postFilter_);
    filters->addWidget(search_, 1);
    auto* actions = new QHBoxLayout;
    actions->addWidget(refreshButton_);
    actions->addStretch();
    actions->addWidget(exportButton_);
    actions->addWidget(printButton_);
    actions->addWidget(pdfButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(counts_);
    layout->addLayout(filters);
    layout->addWidget(table_, 1);
    layout->addLayout(actions);

    searchDelay_->setSingleShot(true);
    searchDelay_->setInterval(SearchDelayMs);
    connect(searchDelay_, &QTimer::timeout, this, &CandidateListPanel::applyFilter);
    // textEdited comes for the user's typing, and each keystroke starts the 250 ms anew: five
    // letters typed quickly read the list once.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.isEmpty())
            searchDelay_->start(); // an emptied search is applied at once, below
    });
    connect(search_, &QLineEdit::returnPressed, this, &CandidateListPanel::applyFilter);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            applyFilter(); // the clear button
    });
    // Connected only now that both boxes are filled: adding the first entry changes the current
    // index and would run applyFilter() before the search box exists.
    connect(stateFilter_, &QComboBox::currentIndexChanged, this, &CandidateListPanel::applyFilter);
    connect(postFilter_, &QComboBox::currentIndexChanged, this, &CandidateListPanel::applyFilter);
    connect(refreshButton_, &QPushButton::clicked, this, &CandidateListPanel::refreshRequested);
    connect(exportButton_, &QPushButton::clicked, this, &CandidateListPanel::exportRequested);
    connect(printButton_, &QPushButton::clicked, this, [this] { emit printTicketsRequested(false); });
    connect(pdfButton_, &QPushButton::clicked, this, [this] { emit printTicketsRequested(true); });
    connect(model_, &CandidateListModel::refreshed, this, &CandidateListPanel::showCounts);
    // A failure while the view paints is shown once the paint is over.
    connect(model_, &CandidateListModel::failed, this, &CandidateListPanel::showFailure,
            Qt::QueuedConnection);
    // setModel() above created this selection model, so the connection has to come after it.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        const QString id = currentId();
        if (!quiet_ && id != lastId_) {
            lastId_ = id;
            emit currentChanged(id);
        }
    });
    // A heading that cannot sort the list gets no mark: the one of the list's order stays.
    connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this](int column) {
        // The click has already moved the mark; showOrder() puts it back with the header's signals
        // blocked, so no further sort follows.
        if (!CandidateListModel::sorts(column))
            showOrder();
    });
    // The view sorts the model itself; the candidate shown stays current, or the first row becomes.
    connect(model_, &CandidateListModel::sorted, this,
            [this] { settle(lastId_, 0, SameCandidate::KeepShown); });
    model_->refresh();
}

void CandidateListPanel::applyFilter() {
    // Enter or a filter box may come before the delay is over; the timer would then read the same
    // list twice.
    searchDelay_->stop();
    office::CandidateListFilter filter;
    if (const QVariant state = stateFilter_->currentData(); state.isValid())
        filter.state = office::CandidateState(state.toInt());
    if (postFilter_->currentIndex() > 0)
        filter.post = postFilter_->currentText();
    filter.search = search_->text().trimmed();
    // The queue of 待审核 comes in the order of submission, oldest first; another order chosen on it
    // stays until the filter changes.
    std::optional<office::CandidateOrder> order;
    // model_->filter() is still the old filter here, so this holds only on entering the state.
    // With the state already chosen, a new post or search passes no order, and a sort chosen in
    // the meantime is not replaced.
    if (filter.state == office::CandidateState::AwaitingReview && model_->filter().state != filter.state)
        order = office::CandidateOrder{office::CandidateColumn::Submitted, false};
    reread([&] { model_->setFilter(filter, order); }, 0, SameCandidate::ShowAgain);
    if (order)
        showOrder();
}

void CandidateListPanel::showOrder() {
    // The table sorts whenever the header signals a new indicator. Blocking the signal moves the
    // mark alone, without sorting the list again.
    const QSignalBlocker quiet(table_->horizontalHeader());
    table_->horizontalHeader()->setSortIndicator(CandidateListModel::columnOf(model_->order().column),
                                                 model_->order().descending ? Qt::DescendingOrder
                                                                            : Qt::AscendingOrder);
}

void CandidateListPanel::showCounts() {
    QStringList parts;
    qint64 total = 0;
    const auto& byState = model_->stateCounts();
    for (const office::CandidateState state : office::allStates()) {
        parts << QStringLiteral("%1 %2").arg(office::stateName(state)).arg(byState.value(state));
        total += byState.value(state);
    }
    counts_->setText(QStringLiteral("共 %1 人：").arg(total) + parts.join(QStringLiteral("　")) +
                     QStringLiteral("　（列表 %1 人）").arg(model_->rowCount()));
}

void CandidateListPanel::showFailure(const QString& message) {
    // Each failure queues its own call. Those delivered before showError() has returned are
    // dropped, so that boxes do not pile up over one another.
    if (failureShown_)
        return;
    failureShown_ = true;
    reviewer::showError(QStringLiteral("读取考生名单失败：") + message, this);
    failureShown_ = false;
}

const office::CandidateListFilter& CandidateListPanel::filter() const {
    return model_->filter();
}

const office::CandidateOrder& CandidateListPanel::order() const {
    return model_->order();
}

QString CandidateListPanel::currentId() const {
    const QModelIndex current = table_->selectionModel()->currentIndex();
    if (!current.isValid())
        return QString();
    const auto line = model_->line(current.row());
    return line ? line->id : QString();
}

int CandidateListPanel::currentRow() const {
    const QModelIndex current = table_->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

QList<office::CandidateLine> CandidateListPanel::selectedLines() const {
    QList<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows << index.row();
    // selectedRows() promises no order; rows picked as 8 and then 3 have to come out as 3, 8.
    std::sort(rows.begin(), rows.end());
    QList<office::CandidateLine> lines;
    // A row whose line the model cannot give is left out, so the result may be shorter than the
    // selection.
    for (const int row : rows)
        if (const auto line = model_->line(row))
            lines << *line;
    return lines;
}

QStringList CandidateListPanel::selectedIds() const {
    QStringList ids;
    for (const office::CandidateLine& line : selectedLines())
        ids << line.id;
    return ids;
}

// Ignores a row outside the list. Setting the current index runs the currentRowChanged handler
// before this returns, so currentChanged may be emitted from here, unless quiet_ holds it back.
void CandidateListPanel::selectRow(qint64 row) {
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex index = model_->index(int(row), 0);
    table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    table_->scrollTo(index);
}

void CandidateListPanel::refresh() {
    reread([this] { model_->refresh(); }, currentRow(), SameCandidate::ShowAgain);
}

bool CandidateListPanel::moveOnAfterDecision() {
    const int row = currentRow();
    const QString kept = currentId();
    bool moved = false;
    const auto thenMove = [&] { moved = moveToNextAwaitingReview(true); };
    // Set before the model is asked, as a moved or removed line may shift the current row and
    // announce a candidate only passed on the way.
    quiet_ = true;
    switch (row < 0 ? CandidateListModel::Changed::Unknown : model_->candidateChanged(row)) {
    case CandidateListModel::Changed::InPlace:
    case CandidateListModel::Changed::Left: // the next candidate took his row
        // With row 4 of 10 gone, the next candidate is now row 4; with row 9 gone, settleOn()
        // takes row 8, the last.
        settleOn(row, SameCandidate::ShowAgain, thenMove);
        break;
    case CandidateListModel::Changed::Moved:
        settle(kept, row, SameCandidate::ShowAgain, thenMove);
        break;
    case CandidateListModel::Changed::Unknown:
        // Also the way when no row is current: there is no single line to follow, so the whole
        // list is read.
        reread([this] { model_->refresh(); }, row, SameCandidate::ShowAgain, thenMove);
        break;
    }
    return moved;
}

void CandidateListPanel::reread(const std::function<void()>& read, qint64 fallbackRow, SameCandidate same,
                                const std::function<void()>& thenMove) {
    // Taken first: after the read the reset has cleared the current row, and currentId() would be
    // empty.
    const QString kept = currentId();
    quiet_ = true;
    read();
    settle(kept, fallbackRow, same, thenMove);
}

void CandidateListPanel::settle(const QString& kept, qint64 fallbackRow, SameCandidate same,
                                const std::function<void()>& thenMove) {
    quiet_ = true;
    std::optional<qint64> row;
    // No row is found when the lookup fails, the list no longer holds him or nobody was current;
    // each of these ends at fallbackRow.
    if (model_->rowCount() > 0 && !kept.isEmpty())
        if (const auto found = model_->query().rowOf(kept, model_->filter(), model_->order()); found)
            row = *found;
    settleOn(row.value_or(fallbackRow), same, thenMove);
}

void CandidateListPanel::settleOn(qint64 row, SameCandidate same, const std::function<void()>& thenMove) {
    quiet_ = true;
    // A row past the end becomes the last: row 11 in a list shortened to 10 gives 9. A negative
    // row selects nothing.
    if (model_->rowCount() > 0 && row >= 0)
        selectRow(std::min<qint64>(row, model_->rowCount() - 1));
    if (thenMove)
        thenMove();
    // Released only after thenMove, so that its selectRow() is silent too, and before the emit, so
    // that a slot selecting another row is heard.
    quiet_ = false;
    const QString now = currentId();
    // Someone new is announced, and so is an empty id after somebody was shown. With nobody shown
    // before and nobody now, ShowAgain emits nothing either.
    const bool show = now != lastId_ || (same == SameCandidate::ShowAgain && !now.isEmpty());
    lastId_ = now;
    if (show)
        emit currentChanged(now);
}

bool CandidateListPanel::moveToNextAwaitingReview(bool includeCurrent) {
    const int row = currentRow();
    const qint64 from = row < 0 ? 0 : row + (includeCurrent ? 0 : 1);
    if (model_->filter().state == office::CandidateState::AwaitingReview) {
        // Every row awaits review: the next one is the next row (after a decision, the row the decided
        // candidate left), without asking the database.
        if (model_->rowCount() == 0)
            return false;
        // Past the end it goes back to the top: at row 9 of 10, `from` is 10 and row 0 is taken.
        // In a list of one, the current row is chosen again and the result is true.
        selectRow(from < model_->rowCount() ? from : 0);
        return true;
    }
    // Usually one is near: a look at the next few pages, which the view reads anyway, before the
    // database numbers the whole list.
    const qint64 near = std::min<qint64>(model_->rowCount(), from + NearbyRows);
    // After the last row `from` equals the row count and the loop does nothing. A line the model
    // cannot give is passed over.
    for (qint64 r = from; r < near; ++r)
        if (const auto line = model_->line(int(r));
            line && line->state == office::CandidateState::AwaitingReview) {
            selectRow(r);
            return true;
        }
    auto next = model_->query().nextInState(office::CandidateState::AwaitingReview, from, model_->filter(),
                                            model_->order());
    // Nothing from here down, so once more from the top. With `from` at 0 the first query already
    // began there; a failed query is not repeated but reported below.
    if (next && !next->has_value() && from > 0)
        next = model_->query().nextInState(office::CandidateState::AwaitingReview, 0, model_->filter(),
                                           model_->order());
    if (!next) {
        showFailure(next.message());
        return false;
    }
    if (!next->has_value())
        return false;
    // The first star opens the result, the second the optional row in it.
    selectRow(**next);
    return true;
}

void CandidateListPanel::focusList() {
    table_->setFocus();
}

void CandidateListPanel::focusSearch() {
    search_->setFocus();
    search_->selectAll();
}

} // namespace reviewer
