#include "app/LoginThrottle.h"

#include "app/FieldText.h"
#include "db/DbOper.h"
#include "db/SqlLiteral.h"
#include "platform/Clock.h"

namespace {

qint64 nowSeconds() {
    return platform::now().toSecsSinceEpoch();
}

QString numberIs(const QString& number) {
    return QStringLiteral(" where 身份证号码=") + sql::textLiteral(number);
}

} // namespace

LoginThrottle::Count LoginThrottle::read(const QString& number) const {
    Count count;
    ado::RecordsetPtr rs;
    if (!db_.Query(QStringLiteral("select 失败次数, 最后失败时间 from 登录尝试") + numberIs(number), rs,
                   false) ||
        !rs)
        return count;
    try {
        if (rs->Eof())
            return count;
    } catch (...) {
        return count;
    }
    count.found = true;
    count.failures = FieldText(rs, QStringLiteral("失败次数")).toInt();
    count.lastFailure = FieldText(rs, QStringLiteral("最后失败时间")).toLongLong();
    return count;
}

int LoginThrottle::minutesLeft(const Count& count, qint64 now) {
    if (count.failures < MaxFailures)
        return 0;
    const qint64 left = count.lastFailure + WindowSeconds - now;
    if (left <= 0)
        return 0;
    // A clock set back far would lock the number for longer than the window: never more than it.
    return int((qMin(left, WindowSeconds) + 59) / 60);
}

int LoginThrottle::minutesToWait(const QString& number) const {
    return minutesLeft(read(number), nowSeconds());
}

int LoginThrottle::recordFailure(const QString& number) const {
    const qint64 now = nowSeconds();
    Count count = read(number);
    // A failure long after the last one starts a new count.
    const bool recent = count.found && now - count.lastFailure < WindowSeconds && now >= count.lastFailure;
    count.failures = recent ? count.failures + 1 : 1;
    count.lastFailure = now;
    const QString values = QStringLiteral("失败次数=%1, 最后失败时间=%2")
                               .arg(QString::number(count.failures), QString::number(now));
    ado::RecordsetPtr rs;
    if (count.found)
        db_.Query(QStringLiteral("update 登录尝试 set ") + values + numberIs(number), rs, false);
    else
        db_.Query(
            QStringLiteral("insert into 登录尝试 (身份证号码, 失败次数, 最后失败时间) values (%1, %2, %3)")
                .arg(sql::textLiteral(number), QString::number(count.failures), QString::number(now)),
            rs, false);
    return minutesLeft(count, now);
}

void LoginThrottle::clear(const QString& number) const {
    ado::RecordsetPtr rs;
    db_.Query(QStringLiteral("update 登录尝试 set 失败次数=0") + numberIs(number), rs, false);
}
