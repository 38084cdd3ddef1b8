#pragma once

#include "office/DecisionSigner.h"

#include <QString>
#include <optional>

class QWidget;
namespace office {
class Database;
}

namespace reviewer {

namespace reviewer {

// Before a change of what every pass there signs (the exam date: no `room`; a room's 考场号: its
// 编号) is stored: how many signed passes it breaks and, when there are some, without a key the
// refusal, which names the window's 签名密钥… button, or with one the confirmation that they are
// signed again. `what` names the new value ("新的考试日期"), `notStored` what stays ("考试参数未保存。").
// False: nothing is to be stored.
bool confirmResigning(office::Database& database, const office::DecisionSigner& signer,
                      std::optional<int> room, const QString& what, const QString& notStored,
                      QWidget* parent);

// "已用签名密钥重新签名 N 名考生的审核通过（其中 M 名已安排座位）。", or empty for none.
QString resignedText(int passes, int seated);

} // namespace reviewer

} // namespace reviewer
