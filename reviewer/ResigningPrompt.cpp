/*
 * Guards a change that would invalidate signed passes: it counts them, then lets the change
 * through, refuses it or asks. Nothing is signed or stored here; the caller does that after a true
 * answer and reports the counts with resignedText().
 */
#include "reviewer/ResigningPrompt.h"

#include "office/Resigning.h"
#include "reviewer/Controls.h"
#include "toolkit/MessageBox.h"

namespace reviewer {

namespace reviewer {

bool confirmResigning(office::Database& database, const office::DecisionSigner& signer,
                      std::optional<int> room, const QString& what, const QString& notStored,
                      QWidget* parent) {
    const auto affected = office::Resigning(database).affected(room);
    // An unknown count blocks the change, since passes might be broken unnoticed.
    if (!affected) {
        showError(affected.message(), parent);
        return false;
    }
    // Without signed passes neither a key nor a question is needed.
    if (affected->passes == 0)
        return true;
    const QString broken = QStringLiteral("%1会使 %2 名考生已签名的审核通过（其中 %3 名已安排座位）失效")
                               .arg(what)
                               .arg(affected->passes)
                               .arg(affected->seated);
    if (!signer.hasKey()) {
        showError(broken + QStringLiteral("：请先用“签名密钥…”选择签名密钥，保存时一并重新签名。") +
                      notStored,
                  parent);
        return false;
    }
    // Any answer but Yes, such as No, counts as a refusal.
    return toolkit::showMessage(broken + QStringLiteral("，保存时将用签名密钥重新签名。\n确定修改吗？"),
                                toolkit::MsgIcon::Question, toolkit::MsgButtons::YesNo,
                                QStringLiteral("重新签名"), parent) == toolkit::MsgAnswer::Yes;
}

QString resignedText(int passes, int seated) {
    if (passes == 0)
        return QString();
    return QStringLiteral("已用签名密钥重新签名 %1 名考生的审核通过（其中 %2 名已安排座位）。")
        .arg(passes)
        .arg(seated);
}

} // namespace reviewer

} // namespace reviewer
