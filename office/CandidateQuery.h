#pragma once

#include "office/CandidateState.h"
#include "office/Result.h"
#include "office/SchemaScript.h"
#include "office/VerifiedPasses.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace office {

class Database;

// Which candidates a list window shows: all, or those in one state, who applied for one post, whose
// identity number or name contains `search`, Latin letters in either case (on every engine; the
// embedded one folds no other letters).
struct CandidateListFilter {
    std::optional<CandidateState> state;
    QString post; // 应聘岗位; empty for every post
    QString search;
};

// The columns of the list that can sort it (Submitted: 提交时间, those without one first).
enum class CandidateColumn { Id, Name, Post, Language, State, Room, Seat, Submitted };

struct CandidateOrder {
    CandidateColumn column = CandidateColumn::Id;
    bool descending = false;
    // Before the column: the candidates without a review or seating decision first, then the others by
    // their newest one (by the audit table), the newest last.
    bool newestDecisionsLast = false;
};

// One line of the list.
struct CandidateLine {
    QString id;
    QString name;
    QString post;     // 应聘岗位
    QString language; // 试卷语言
    CandidateState state = CandidateState::NotSubmitted;
    QString roomId;     // 考场编号; empty when none
    QString roomNumber; // 考场号 of that room; empty when none or unknown
    QString seat;       // 座位号; empty when none
    QString submitted;  // 提交时间; empty when unknown
    // Read for the rows of a page alone (PageDetails): what the application lacks (Completeness), and
    // whether it was submitted again after its last review decision (待审核 with a decision before).
    QStringList missing;
    bool changedSinceDecision = false;
};

// The candidates' list a page at a time, for lists of any length: the state, the filter and the
// order are worked out by the database (the state from the same StateRules as stateOf), so a window
// holds only the rows it shows. Rows are numbered from 0 in the order asked for; candidates that sort
// alike come in identity-number order, so every row has one place.
// Passes are taken as VerifiedPasses checked them when checkPasses() was last called (or, before that,
// at the query's first use): checking reads every passed candidate's row, photo included, so a window
// checks when it reads its list after a change, not for every new filter, order or page.
class CandidateQuery {
public:
    explicit CandidateQuery(Database& database) : database_(database) {}

    // Checks the passes anew, for every call from now on.
    Result<void> checkPasses();

    // How many candidates the filter lets through.
    Result<qint64> count(const CandidateListFilter& filter);
    // How many candidates are in each state among those that the filter's post and search let
    // through (its state is ignored); a state without candidates is missing.
    Result<QMap<CandidateState, qint64>> countsByState(const CandidateListFilter& filter);
    // The state of candidate `id` as the list shows it, with his pass checked anew (after a change to
    // his row: the other candidates keep the last check); nullopt when there is no such candidate.
    Result<std::optional<CandidateState>> stateNow(const QString& id);
    // Rows first to first + limit - 1.
    Result<QList<CandidateLine>> rows(const CandidateListFilter& filter, const CandidateOrder& order,
                                      qint64 first, int limit);
    // The row of the candidate, counted from his place in the order (the candidates whose keys come
    // before his); nullopt when the filter does not let him through.
    Result<std::optional<qint64>> rowOf(const QString& id, const CandidateListFilter& filter,
                                        const CandidateOrder& order);
    // The first row from `first` on whose candidate is in `state`; nullopt when there is none.
    Result<std::optional<qint64>> nextInState(CandidateState state, qint64 first,
                                              const CandidateListFilter& filter, const CandidateOrder& order);

    // Calls `row` for each candidate of the list, in order, with the texts of `columns` (names of 考生's
    // columns, never outside input) and his state. The number of candidates.
    Result<qint64>
    forEachRow(const CandidateListFilter& filter, const CandidateOrder& order, const QStringList& columns,
               const std::function<void(const QStringList& values, CandidateState state)>& row);

    // The posts that candidates can apply for: the entries of 词典 for 应聘岗位, in their order.
    Result<QStringList> posts();

    // The state of the candidate of each row, as an expression for `engine` made from StateRules, that
    // gives the position of the state in allStates() (0 for 未提交), with the passes that `passes`
    // does not vouch for as 未验证. Reads the columns of 考生 by their plain names.
    static QString stateExpression(schema::Engine engine, const VerifiedPasses& passes = {});
    // The condition that a row is marked passed (通过, 已安排 or 已打印 before any signature is checked).
    static QString passedCondition(schema::Engine engine);
    // The key of a row that the engine itself makes of its stored identity number, whatever its type
    // and characters: the stored bytes in upper-case hexadecimal digits.
    static QString rowKey(schema::Engine engine);

private:
    struct Where {
        QString sql; // empty, or " where ..."
        QVariantList values;
        // " where ..." with `condition` added.
        QString andAlso(const QString& condition) const;
    };
    Where where(const CandidateListFilter& filter, bool withState) const;
    // One key of an order: an expression, its direction, and whether it may be null (which the engines
    // sort apart: first on SQLite and SQL Server, last on PostgreSQL, in ascending order).
    struct SortKey {
        QString sql;
        bool descending = false;
        bool nullable = false;
        bool nullsLowest = false; // a null sorts before every value on every engine
    };
    // Whether a null of `key` sorts before its values in ascending order on this engine.
    bool nullsSortFirst(const SortKey& key) const;
    // The words that make PostgreSQL sort the nulls of a nullsLowest key as the lowest values.
    QString nullsClause(const SortKey& key) const;
    static QString from(const CandidateOrder& order);
    // What the order's keys and the filter need alone: 考生 without the rooms unless sorted by them, so
    // that an index of a sort column holds all that a page's keys, or a count before a row, read.
    static QString keysFrom(const CandidateOrder& order);
    // The order's keys, the identity number last, so that every row has one place.
    QList<SortKey> sortKeys(const CandidateOrder& order) const;
    QString orderBy(const CandidateOrder& order) const;
    // The values of the order's keys in the row of candidate `id`; nullopt when the filter does not let
    // him through. Throws ado::Error.
    std::optional<QVariantList> keysOf(const QString& id, const CandidateListFilter& filter,
                                       const CandidateOrder& order);
    // The row of candidate `id` (rowOf). Throws ado::Error.
    std::optional<qint64> place(const QString& id, const CandidateListFilter& filter,
                                const CandidateOrder& order);
    // The condition that a row comes before the one whose keys have `values`, and its parameters; true
    // or false for every row, never null, so that it can be negated.
    Where before(const QList<SortKey>& keys, const QVariantList& values) const;
    // `sql` limited to `limit` rows from row `first` on, in the engine's words; adds the values.
    QString limited(const QString& sql, QVariantList& values, qint64 first, qint64 limit) const;
    QString stateSql() const;
    // Checks the passes when they have not been checked yet. Throws ado::Error.
    void passesChecked();

    Database& database_;
    std::optional<VerifiedPasses> passes_;
};

} // namespace office
