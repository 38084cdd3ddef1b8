/*
 * Decides many selected candidates in one go. The selection is first split into those awaiting
 * review and those left alone, then the user confirms the number, and the office decides the whole
 * list in a single call. What the office refuses joins those left alone, and one box names them
 * all. The result tells the caller what to put in the status line, which failure to handle and
 * whether the list must be read again.
 */
#include "reviewer/SeveralDecisions.h"

#include "office/Review.h"
#include "reviewer/BusyCursor.h"
#include "toolkit/MessageBox.h"

#include <QHash>

namespace reviewer {

namespace reviewer {

SeveralDecided decideSeveral(office::Database& database, const office::DecisionSigner& signer,
                             const QList<office::CandidateLine>& selected, const QString& current,
                             const std::optional<office::ShownApplication>& shown, bool passed,
                             const QString& reason, QWidget* parent) {
    QList<office::ToDecide> toDecide;
    QStringList left; // "身份证号码 姓名：why"
    // The office returns only an id and a reason for those it refuses; the names for the final box
    // come from here.
    QHash<QString, QString> names;
    int incomplete = 0;
    for (const office::CandidateLine& line : selected) {
        names.insert(line.id, line.name);
        if (line.state != office::CandidateState::AwaitingReview) {
            left << QStringLiteral("%1 %2：%3，不是待审核")
                        .arg(line.id, line.name, office::stateName(line.state));
            continue;
        }
        // Without a shown application even the current candidate is decided on the state in the
        // list, like the others.
        if (line.id == current && shown)
            toDecide.append({line.id, *shown});
        else
            toDecide.append({line.id, office::ShownApplication::inState(line.state)});
        // Rows not awaiting review have been skipped by now, so this counts only candidates about
        // to be decided. The number is mentioned only when passing them.
        if (!line.missing.isEmpty())
            ++incomplete;
    }
    if (toDecide.isEmpty())
        return {QStringLiteral("所选的考生中没有待审核的考生。"), std::nullopt, false};
    QString question = passed
                           ? QStringLiteral("确定让所选的 %1 名待审核考生审核通过吗？").arg(toDecide.size())
                           : QStringLiteral("确定让所选的 %1 名待审核考生审核不通过吗？\n理由：%2")
                                 .arg(toDecide.size())
                                 .arg(reason);
    if (passed && incomplete > 0)
        question += QStringLiteral("\n其中 %1 名的报名表不完整（见列表的“完整性”）。").arg(incomplete);
    if (!left.isEmpty())
        question += QStringLiteral("\n另有 %1 名不是待审核，不做审核。").arg(left.size());
    // Any answer but Yes returns an empty result: no status, no failure, nothing to read again.
    if (toolkit::showMessage(question, toolkit::MsgIcon::Question, toolkit::MsgButtons::YesNo,
                             passed ? QStringLiteral("批量审核通过") : QStringLiteral("批量审核不通过"),
                             parent) != toolkit::MsgAnswer::Yes)
        return {};

    const BusyCursor busy;
    office::Review review(database, signer);
    const auto outcome = passed ? review.passAll(toDecide) : review.failAll(toDecide, reason);
    if (!outcome)
        return {QString(), outcome.failure(), false};
    // From here `left` holds both kinds. With 5 selected, 1 not awaiting review and 1 refused by
    // the office, the question named 4, and the status reports 3 decided and 2 not.
    for (const auto& [id, why] : outcome->left)
        left << QStringLiteral("%1 %2：%3").arg(id, names.value(id), why);
    QString status =
        passed
            ? QStringLiteral("已审核通过 %1 名考生。").arg(outcome->decided.size())
            : QStringLiteral("已审核不通过 %1 名考生，理由：%2。").arg(outcome->decided.size()).arg(reason);
    if (!left.isEmpty()) {
        status += QStringLiteral("%1 名考生未审核。").arg(left.size());
        toolkit::showMessage(
            QStringLiteral("以下 %1 名考生未审核，保持原状：\n").arg(left.size()) + left.join(u'\n'),
            toolkit::MsgIcon::Warning, toolkit::MsgButtons::Ok, QStringLiteral("提示信息"), parent);
    }
    // When the office refused every one of them, `decided` is false and the list need not be read
    // again.
    return {status, std::nullopt, !outcome->decided.isEmpty()};
}

} // namespace reviewer

} // namespace reviewer
