#include "app/ReviewStatus.h"

namespace {
const QString True = QStringLiteral("true");
const QString False = QStringLiteral("false");
} // namespace

ReviewStatus ReviewStatus::from(const QString& examPhase, const QString& reviewed, const QString& passed,
                                const QString& reason) {
    const QString a = reviewed.toLower();
    const QString p = passed.toLower();
    const bool registration = examPhase == QStringLiteral("报名");
    const bool printing = examPhase == QStringLiteral("打印准考证");

    ReviewStatus status;
    status.submitEnabled = registration && p != True;
    status.printEnabled = printing && p == True;

    QString text;
    if (a == False)
        text =
            (registration || printing) ? QStringLiteral("未审核,请耐心等待！") : QStringLiteral("未审核！");
    else if (p == False)
        text = QStringLiteral("审核未通过,理由:") + reason;
    else if (registration)
        text = QStringLiteral("审核通过,请等待打印准考证！");
    else if (printing)
        text = QStringLiteral("审核通过,请打印准考证！");
    else
        text = QStringLiteral("审核通过！");
    status.passed = a != False && p != False;
    status.statusLine = QStringLiteral("提示:") + text;
    return status;
}

ReviewStatus ReviewStatus::unverified(const QString& examPhase) {
    // A failed review: 通过 is "false", so submitting is open in the registration phase only.
    ReviewStatus status = from(examPhase, True, False, QString());
    status.statusLine = QStringLiteral("提示:审核信息校验失败,请联系人事部门！");
    return status;
}
