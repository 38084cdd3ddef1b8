#pragma once

#include "office/DecisionSigner.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ado {
class Connection;
}

namespace office {

// How automatic seating orders the candidates of one 试卷语言 and 应聘岗位.
struct SeatingOptions {
    // Shuffles each group with this seed instead of keeping it in order; the same seed gives the same
    // seats for the same candidates and rooms.
    std::optional<int> shuffleSeed;
};

// A candidate that automatic seating considers.
struct SeatingCandidate {
    QString id;
    QString name;
    QString language; // 试卷语言
    QString post;     // 应聘岗位
    QString lastKey;  // the value of SeatingPlan::lastKey(), the order's last key

    bool operator==(const SeatingCandidate&) const = default;
};

// Where automatic seating puts one candidate.
struct PlannedSeat {
    SeatingCandidate candidate;
    int room = 0;       // 编号
    int roomNumber = 0; // 考场号
    QString place;
    int seat = 0;

    bool operator==(const PlannedSeat&) const = default;
};

// A passed candidate that automatic seating leaves without a seat, and why.
struct LeftUnseated {
    enum class Reason {
        RoomsFull, // no free seat is left for him
        Unvouched, // 未验证: his pass carries no signature that verifies; to be reviewed again
    };
    SeatingCandidate candidate;
    Reason reason = Reason::RoomsFull;

    // "考场座位已满", "未验证（没有有效的后台签名，请重新审核）".
    QString reasonText() const;
    bool operator==(const LeftUnseated&) const = default;
};

// How many candidates of one paper language a room gets.
struct RoomLanguageCount {
    int room = 0;
    int roomNumber = 0;
    QString place;
    QString language;
    int count = 0;
};

// Who automatic seating seats where, and whom it leaves, worked out from the database as it is, without
// writing anything: Seating previews it and writes it, so what the preview shows is what is written.
struct SeatingPlan {
    QList<PlannedSeat> seats; // in the order of seating: by room (考场号), then seat
    QList<LeftUnseated> left; // in the order of seating
    std::optional<int> shuffleSeed;

    // Inside a transaction: every passed candidate without a seat, ordered by 试卷语言, then 应聘岗位,
    // then lastKey() (each group shuffled with the options' seed when given), room by room in 考场号
    // order, on the free seats from 1 upwards, as far as the rooms' capacities go. When the paper
    // language changes within a room, the rest of that room stays free and the new language starts in
    // the next room, as long as the rooms after it have free seats for every candidate still waiting;
    // otherwise the room goes on with the new language. So a room holds one paper language where the
    // rooms allow, and nobody loses a seat to the grouping. Throws ado::Error.
    static SeatingPlan workOut(ado::Connection& connection, const DecisionSigner::Batch& signing,
                               const SeatingOptions& options);

    // The column of 考生 that orders the candidates of one 试卷语言 and 应聘岗位 (the identity number
    // breaks its ties), compared as text.
    static QString lastKey();
    // The order's columns, first key first: 试卷语言, 应聘岗位, lastKey().
    static QStringList order();

    // Per room, in seating order, the candidates of each paper language it gets.
    QList<RoomLanguageCount> countsByRoom() const;
    int unseated(LeftUnseated::Reason reason) const;

    bool operator==(const SeatingPlan&) const = default;
};

} // namespace office
