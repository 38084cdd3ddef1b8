#pragma once

// The bare reviewer's list that bench_candidate_list measures the window against: what a competent
// engineer writes without the project for the same screen, straight on the SQLite C API. A label with
// the counts per state (one grouped count over the list with the state read from the flags), a plain
// QTableView over a QStandardItemModel that holds the first page (100 rows) of the same query in the
// same order, and, for the candidate shown, his whole row read with `select *` and his photo decoded.
// A decision updates his row and writes the audit line in one transaction, adjusts the counts by the
// one state it changed, and reads the next candidate awaiting review by his key.
#include <QImage>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <sqlite3.h>

namespace benchlist {

class BareList {
public:
    static constexpr int PageSize = 100;

    explicit BareList(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &engine_, SQLITE_OPEN_READWRITE, nullptr);
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(&counts_);
        layout->addWidget(&view_);
        view_.setModel(&model_);
        view_.setSelectionBehavior(QAbstractItemView::SelectRows);
        model_.setHorizontalHeaderLabels({QStringLiteral("身份证号码"), QStringLiteral("姓名"),
                                          QStringLiteral("应聘岗位"), QStringLiteral("试卷语言"),
                                          QStringLiteral("状态"), QStringLiteral("考场号"),
                                          QStringLiteral("座位号")});
        readCounts();
        readPage(QByteArray());
        window_.resize(900, 700);
        window_.show();
        window_.repaint();
    }
    ~BareList() { sqlite3_close(engine_); }
    BareList(const BareList&) = delete;
    BareList& operator=(const BareList&) = delete;

    qint64 total() const {
        qint64 sum = 0;
        for (const qint64 n : counts_by_state_)
            sum += n;
        return sum;
    }
    QString firstId() const { return model_.rowCount() ? model_.item(0, 0)->text() : QString(); }

    // A click on a heading: the first page in the order of that column.
    void sortBy(const char* column) {
        order_ = column;
        readPage(QByteArray());
        window_.repaint();
    }

    // A search by part of a name or number: counts and the first page of those found.
    void search(const QString& text) {
        search_ = text.isEmpty() ? QByteArray() : (u'%' + text + u'%').toUtf8();
        readCounts();
        readPage(QByteArray());
        window_.repaint();
    }

    // The next row of the page, his whole row shown.
    void next() {
        const int row = (view_.currentIndex().row() + 1) % std::max(1, model_.rowCount());
        view_.setCurrentIndex(model_.index(row, 0));
        showCandidate(model_.item(row, 0)->text().toUtf8());
        window_.repaint();
    }

    // Passes the candidate shown (awaiting review), then shows the next one awaiting review before him
    // in the list (the bare side decides from the end of the list, the window from its start).
    void decide() {
        if (current_.isEmpty())
            current_ = nextAwaitingReview(QByteArray("2"));
        sqlite3_exec(engine_, "begin immediate", nullptr, nullptr, nullptr);
        run("update 考生 set 审核 = 1, 通过 = 1 where 身份证号码 = ?", current_);
        run("insert into 操作记录 (时间, 操作, 考生, 旧值, 新值) values (datetime('now', 'localtime'), "
            "'审核', "
            "?, '待审核', '通过')",
            current_);
        sqlite3_exec(engine_, "commit", nullptr, nullptr, nullptr);
        --counts_by_state_[1];
        ++counts_by_state_[4];
        showCounts();
        current_ = nextAwaitingReview(current_);
        readPage(current_);
        view_.setCurrentIndex(model_.index(0, 0));
        showCandidate(current_);
        window_.repaint();
    }

    // The state as the bare list reads it from the flags: its code, 0 for 未提交 to 6 for 已打印.
    static constexpr const char* State =
        "case when 考生.姓名 is null then 0 when 考生.审核 = 0 then 1 when 考生.通过 = 0 "
        "then 2 when 考生.考场编号 is null or 考生.座位号 is null then 4 when 考生.打印 = 1 "
        "then 6 else 5 end";

private:
    static QString stateName(int code) {
        static const char* const names[] = {"未提交", "待审核", "未通过", "未验证",
                                            "通过",   "已安排", "已打印"};
        return QString::fromUtf8(names[code]);
    }
    QByteArray where() const {
        return search_.isEmpty() ? QByteArray(" where 1 = 1")
                                 : QByteArray(" where (考生.身份证号码 like ?1 or 考生.姓名 like ?1)");
    }
    void bindSearch(sqlite3_stmt* statement) const {
        if (!search_.isEmpty())
            sqlite3_bind_text(statement, 1, search_.constData(), int(search_.size()), SQLITE_TRANSIENT);
    }

    void readCounts() {
        counts_by_state_.fill(0);
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql =
            QByteArray("select ") + State + " as s, count(*) from 考生" + where() + " group by s";
        sqlite3_prepare_v2(engine_, sql.constData(), -1, &statement, nullptr);
        bindSearch(statement);
        while (sqlite3_step(statement) == SQLITE_ROW)
            counts_by_state_[sqlite3_column_int(statement, 0)] = sqlite3_column_int64(statement, 1);
        sqlite3_finalize(statement);
        showCounts();
    }

    void showCounts() {
        QStringList parts;
        for (int s = 0; s < 7; ++s)
            parts << QStringLiteral("%1 %2").arg(stateName(s)).arg(counts_by_state_[s]);
        counts_.setText(QStringLiteral("共 %1 人：").arg(total()) + parts.join(QStringLiteral("　")));
    }

    // The first page in the order asked for; from candidate `from` on in the order of the numbers.
    void readPage(const QByteArray& from) {
        QByteArray sql =
            QByteArray("select 考生.身份证号码, 考生.姓名, 考生.应聘岗位, 考生.试卷语言, ") + State +
            ", 考场.考场号, 考生.座位号 from 考生 left join 考场 on 考场.编号 = 考生.考场编号" + where();
        if (!from.isEmpty())
            sql += " and 考生.身份证号码 >= ?2";
        sql += QByteArray(" order by ") + order_ + ", 考生.身份证号码 limit 100";
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine_, sql.constData(), -1, &statement, nullptr);
        bindSearch(statement);
        if (!from.isEmpty())
            sqlite3_bind_text(statement, 2, from.constData(), int(from.size()), SQLITE_TRANSIENT);
        model_.removeRows(0, model_.rowCount());
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QList<QStandardItem*> items;
            for (int c = 0; c < 7; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                items << new QStandardItem(c == 4 ? stateName(sqlite3_column_int(statement, c))
                                                  : QString::fromUtf8(text ? text : ""));
            }
            model_.appendRow(items);
        }
        sqlite3_finalize(statement);
    }

    QByteArray nextAwaitingReview(const QByteArray& before) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(
            engine_,
            "select 身份证号码 from 考生 where 身份证号码 < ? and 姓名 is not null and 审核 = 0 "
            "order by 身份证号码 desc limit 1",
            -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, before.constData(), int(before.size()), SQLITE_TRANSIENT);
        QByteArray id;
        if (sqlite3_step(statement) == SQLITE_ROW)
            id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return id;
    }

    void showCandidate(const QByteArray& id) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine_, "select * from 考生 where 身份证号码 = ?", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        shownTexts_.clear();
        photo_ = QImage();
        if (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_BLOB)
                    photo_.loadFromData(static_cast<const uchar*>(sqlite3_column_blob(statement, c)),
                                        sqlite3_column_bytes(statement, c));
                else if (const unsigned char* text = sqlite3_column_text(statement, c))
                    shownTexts_ << QString::fromUtf8(reinterpret_cast<const char*>(text));
            }
        sqlite3_finalize(statement);
    }

    void run(const char* sql, const QByteArray& id) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(engine_, sql, -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_step(statement);
        sqlite3_finalize(statement);
    }

    sqlite3* engine_ = nullptr;
    QWidget window_;
    QLabel counts_;
    QTableView view_;
    QStandardItemModel model_;
    std::array<qint64, 7> counts_by_state_{};
    QByteArray order_ = "考生.身份证号码";
    QByteArray search_;
    QByteArray current_;
    QStringList shownTexts_;
    QImage photo_;
};

} // namespace benchlist
