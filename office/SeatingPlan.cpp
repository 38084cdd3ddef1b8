#include "office/SeatingPlan.h"

#include "db/ado/Recordset.h"
#include "office/Candidates.h"
#include "office/Statements.h"

#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <tuple>

namespace office {

namespace {

using statements::text;

bool sameGroup(const SeatingCandidate& a, const SeatingCandidate& b) {
    return a.language == b.language && a.post == b.post;
}

// Shuffles each run of candidates of one group, with one generator for the whole list, so that the
// same seed and the same candidates give the same order. A Fisher-Yates shuffle over Qt's generator
// rather than std::shuffle, whose draws differ between standard libraries.
void shuffleGroups(QList<SeatingCandidate>& candidates, int seed) {
    QRandomGenerator generator{quint32(seed)};
    for (qsizetype begin = 0; begin < candidates.size();) {
        qsizetype end = begin + 1;
        while (end < candidates.size() && sameGroup(candidates[end], candidates[begin]))
            ++end;
        for (qsizetype i = end - begin - 1; i > 0; --i)
            candidates.swapItemsAt(begin + i, begin + qsizetype(generator.bounded(quint32(i + 1))));
        begin = end;
    }
}

// Passed, vouched-for candidates without a seat, in the order of seating; the passes that the signature
// does not vouch for go to `left`.
QList<SeatingCandidate> waiting(ado::Connection& connection, const DecisionSigner::Batch& signing,
                                const SeatingOptions& options, QList<LeftUnseated>& left) {
    // Marked passed, with a seat or without; the flags bound, as every engine compares a flag so. The
    // last key's column is our own name, never outside input.
    QList<SeatingCandidate> marked;
    statements::forEachRow(
        connection,
        QStringLiteral(
            "select 身份证号码, 姓名, 试卷语言, 应聘岗位, %1 from 考生 where 审核 = ? and 通过 = ?")
            .arg(SeatingPlan::lastKey()),
        {true, true}, [&](const ado::Recordset& rs) {
            marked.append({text(rs.Fields(0).Value()), text(rs.Fields(1).Value()), text(rs.Fields(2).Value()),
                           text(rs.Fields(3).Value()), text(rs.Fields(4).Value())});
        });
    // Sorted here rather than by the engine: engines order empty values and Chinese text differently.
    std::sort(marked.begin(), marked.end(), [](const SeatingCandidate& a, const SeatingCandidate& b) {
        return std::tie(a.language, a.post, a.lastKey, a.id) < std::tie(b.language, b.post, b.lastKey, b.id);
    });
    // The state function decides who has passed; the query above only narrows the rows read. A pass
    // that the signature does not vouch for (未验证) gets no seat and no signature, and one that has a
    // seat keeps it unsigned: both are left, to be reviewed again.
    QList<SeatingCandidate> candidates;
    for (const SeatingCandidate& candidate : marked) {
        const auto now = Candidates::now(connection, candidate.id, signing.examDate());
        if (!now || !hasPassed(now->state))
            continue;
        if (!signing.vouchesFor(now->signing))
            left.append({candidate, LeftUnseated::Reason::Unvouched});
        else if (now->state == CandidateState::Passed)
            candidates << candidate;
    }
    if (options.shuffleSeed)
        shuffleGroups(candidates, *options.shuffleSeed);
    return candidates;
}

struct FreeSeats {
    int room;
    int roomNumber;
    QString place;
    QList<int> seats;
};

// Each room's free seats, from 1 upwards, no more than `wanted`, in 考场号 order.
QList<FreeSeats> freeSeats(ado::Connection& connection, qsizetype wanted) {
    QList<FreeSeats> rooms;
    QList<qint64> capacities;
    statements::forEachRow(
        connection,
        QStringLiteral("select 编号, 考场号, 地点, 座位数 from 考场 where 座位数 > 0 order by 考场号, 编号"),
        {}, [&](const ado::Recordset& rs) {
            rooms.append({int(rs.Fields(0).Value().toLongLong()),
                          int(rs.Fields(1).Value().toLongLong()),
                          text(rs.Fields(2).Value()),
                          {}});
            capacities << rs.Fields(3).Value().toLongLong();
        });
    for (qsizetype r = 0; r < rooms.size(); ++r) {
        QSet<qint64> taken;
        statements::forEachRow(
            connection, QStringLiteral("select 座位号 from 考生 where 考场编号 = ? and 座位号 is not null"),
            {rooms[r].room},
            [&](const ado::Recordset& rs) { taken.insert(rs.Fields(0).Value().toLongLong()); });
        for (qint64 seat = 1; seat <= capacities[r] && rooms[r].seats.size() < wanted; ++seat)
            if (!taken.contains(seat))
                rooms[r].seats << int(seat);
    }
    return rooms;
}

} // namespace

QString LeftUnseated::reasonText() const {
    switch (reason) {
    case Reason::RoomsFull:
        return QStringLiteral("考场座位已满");
    case Reason::Unvouched:
        return QStringLiteral("未验证（没有有效的后台签名，请重新审核）");
    }
    return QString();
}

QString SeatingPlan::lastKey() {
    return QStringLiteral("提交时间");
}

QStringList SeatingPlan::order() {
    return {QStringLiteral("试卷语言"), QStringLiteral("应聘岗位"), lastKey()};
}

SeatingPlan SeatingPlan::workOut(ado::Connection& connection, const DecisionSigner::Batch& signing,
                                 const SeatingOptions& options) {
    SeatingPlan plan;
    plan.shuffleSeed = options.shuffleSeed;
    const QList<SeatingCandidate> candidates = waiting(connection, signing, options, plan.left);
    const QList<FreeSeats> rooms = freeSeats(connection, candidates.size());

    // freeAfter[r]: the free seats of the rooms after room r.
    QList<qsizetype> freeAfter(rooms.size(), 0);
    for (qsizetype r = rooms.size() - 1; r > 0; --r)
        freeAfter[r - 1] = freeAfter[r] + rooms[r].seats.size();

    qsizetype next = 0;
    for (qsizetype r = 0; r < rooms.size() && next < candidates.size(); ++r) {
        bool seatedHere = false;
        for (int seat : rooms[r].seats) {
            if (next >= candidates.size())
                break;
            // A new paper language starts in the next room when the rooms after this one still seat
            // everyone waiting; otherwise it goes on here, so that nobody loses a seat to the grouping.
            if (seatedHere && candidates[next].language != candidates[next - 1].language &&
                freeAfter[r] >= candidates.size() - next)
                break;
            plan.seats.append({candidates[next++], rooms[r].room, rooms[r].roomNumber, rooms[r].place, seat});
            seatedHere = true;
        }
    }
    for (; next < candidates.size(); ++next)
        plan.left.append({candidates[next], LeftUnseated::Reason::RoomsFull});
    return plan;
}

QList<RoomLanguageCount> SeatingPlan::countsByRoom() const {
    QList<RoomLanguageCount> counts;
    for (const PlannedSeat& seat : seats) {
        const auto found = std::find_if(counts.begin(), counts.end(), [&](const RoomLanguageCount& c) {
            return c.room == seat.room && c.language == seat.candidate.language;
        });
        if (found != counts.end())
            ++found->count;
        else
            counts.append({seat.room, seat.roomNumber, seat.place, seat.candidate.language, 1});
    }
    return counts;
}

int SeatingPlan::unseated(LeftUnseated::Reason reason) const {
    return int(
        std::count_if(left.cbegin(), left.cend(), [&](const LeftUnseated& l) { return l.reason == reason; }));
}

} // namespace office
