#pragma once

#include "office/CandidateState.h"
#include "office/Result.h"
#include "office/SchemaScript.h"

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
// identity number or name contains `search` (ASCII letters ignoring case).
struct CandidateListFilter {
    std::optional<CandidateState> state;
    QString post; // 应聘岗位; empty for every post
    QString search;
};

// The columns of the list, in their order; each one can sort it.
enum class CandidateColumn { Id, Name, Post, Language, State, Room, Seat };

struct CandidateOrder {
    CandidateColumn column = CandidateColumn::Id;
    bool descending = false;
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
};

// The candidates' list a page at a time, for lists of any length: the state, the filter and the
// order are worked out by the database (the state from the same StateRules as stateOf), so a window
// holds only the rows it shows. Rows are numbered from 0 in the order asked for; candidates that sort
// alike come in identity-number order, so every row has one place.
class CandidateQuery {
public:
    explicit CandidateQuery(Database& database) : database_(database) {}

    // How many candidates the filter lets through.
    Result<qint64> count(const CandidateListFilter& filter);
    // How many candidates are in each state among those that the filter's post and search let
    // through (its state is ignored); a state without candidates is missing.
    Result<QMap<CandidateState, qint64>> countsByState(const CandidateListFilter& filter);
    // Rows first to first + limit - 1.
    Result<QList<CandidateLine>> rows(const CandidateListFilter& filter, const CandidateOrder& order,
                                      qint64 first, int limit);
    // The row of the candidate; nullopt when the filter does not let him through.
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
    // gives the position of the state in allStates() (0 for 未提交). Reads the columns of 考生 by their
    // plain names.
    static QString stateExpression(schema::Engine engine);

private:
    struct Where {
        QString sql; // empty, or " where ..."
        QVariantList values;
    };
    Where where(const CandidateListFilter& filter, bool withState) const;
    QString orderBy(const CandidateOrder& order) const;
    Result<std::optional<qint64>> firstRow(const CandidateListFilter& filter, const CandidateOrder& order,
                                           const QString& condition, const QVariantList& values);

    Database& database_;
};

} // namespace office
