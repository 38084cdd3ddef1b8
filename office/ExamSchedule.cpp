#include "office/ExamSchedule.h"

#include "office/Database.h"
#include "office/ExamParameters.h"
#include "office/Guarded.h"

#include <QStringList>

namespace office {

namespace {

const QString Registration = QStringLiteral("报名");
const QString Printing = QStringLiteral("打印准考证");

// The client's reading of a phase: empty is registration; any value other than the two with a meaning
// closes both actions.
QString effective(const QString& phase) {
    return phase.isEmpty() ? Registration : phase;
}

QString shown(const QString& phase) {
    return phase.isEmpty() ? QStringLiteral("（空，即报名）") : QStringLiteral("“%1”").arg(phase);
}

} // namespace

Result<ExamSchedule> ExamSchedule::read(Database& database) {
    return guarded([&]() -> Result<ExamSchedule> {
        ado::Connection& connection = database.connection();
        return ExamSchedule{ExamParameters::value(connection, QStringLiteral("考试日期")),
                            ExamParameters::value(connection, QStringLiteral("考试时间")),
                            ExamParameters::value(connection, ExamParameters::phase())};
    });
}

QString ExamSchedule::phaseChange(const QString& from, const QString& to) {
    const QString before = effective(from);
    const QString after = effective(to);
    if (before == after)
        return QString();
    QStringList effects;
    if (before == Registration)
        effects << QStringLiteral("所有考生都不能再提交或修改报名表");
    if (before == Printing)
        effects << QStringLiteral("所有考生都不能再打印准考证");
    if (after == Registration)
        effects << QStringLiteral("尚未审核通过的考生可以提交报名表，提交后须重新审核");
    if (after == Printing)
        effects << QStringLiteral("审核通过的考生可以打印准考证");
    if (after != Registration && after != Printing)
        effects << QStringLiteral("客户端对所有考生关闭提交报名表和打印准考证");
    return QStringLiteral("考试状态将由%1改为%2：%3。").arg(shown(from), shown(to), effects.join(u'；'));
}

} // namespace office
