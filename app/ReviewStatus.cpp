#include "app/ReviewStatus.h"

namespace app {

namespace {
const QString True = QStringLiteral("true");
const QString False = QStringLiteral("false");

// The text of a passed review: whether a room is assigned yet, and what comes next in the phase.
QString passedText(bool registration, bool printing, bool seated) {
    if (printing)
        return seated ? QStringLiteral("审核通过,请打印准考证！")
                      : QStringLiteral("审核通过,考场尚未安排,请过一段时间再打印准考证！");
    const QString room =
        seated ? QStringLiteral("审核通过,考场已安排") : QStringLiteral("审核通过,考场尚未安排");
    return room + (registration ? QStringLiteral(",请等待打印准考证！") : QStringLiteral("！"));
}

} // namespace

ReviewStatus ReviewStatus::from(const QString& examPhase, const Row& row) {
    const QString a = row.reviewed.toLower();
    const QString p = row.passed.toLower();
    const bool registration = examPhase == QStringLiteral("报名");
    const bool printing = examPhase == QStringLiteral("打印准考证");

    ReviewStatus status;
    status.submitEnabled = registration && p != True;
    status.printEnabled = printing && p == True;

    QString text;
    if (!row.submitted)
        text = registration ? QStringLiteral("报名信息尚未提交,请填写完整后提交！")
                            : QStringLiteral("报名信息尚未提交,现在不是报名时间！");
    else if (a == False)
        text =
            (registration || printing) ? QStringLiteral("未审核,请耐心等待！") : QStringLiteral("未审核！");
    else if (p == False)
        text = QStringLiteral("审核未通过,理由:") + row.reason;
    else
        text = passedText(registration, printing, row.seated);
    status.passed = row.submitted && a != False && p != False;
    status.statusLine = QStringLiteral("提示:") + text;
    return status;
}

ReviewStatus ReviewStatus::unverified(const QString& examPhase) {
    // A failed review: 通过 is "false", so submitting is open in the registration phase only.
    ReviewStatus status = from(examPhase, Row{True, False, QString(), true, false});
    status.statusLine = QStringLiteral("提示:审核信息校验失败,请联系人事部门！");
    return status;
}

} // namespace app
