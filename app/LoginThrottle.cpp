#include "app/LoginThrottle.h"

#include "app/CandidateSql.h"
#include "app/FieldText.h"
#include "db/DbOper.h"
#include "db/SqlLiteral.h"
#include "platform/Clock.h"

namespace app {

namespace {

qint64 nowSeconds() {
    return platform::now().toSecsSinceEpoch();
}

QString whereNumberIs(const QString& number) {
    return QStringLiteral(" where ") + CandidateSql::numberIs(number);
}

} // namespace

LoginThrottle::Count LoginThrottle::read(const QString& number) const {
    Count count;
    ado::RecordsetPtr rs;
    if (!db_.Query(QStringLiteral("select 失败次数, 最后失败时间 from 登录尝试") + whereNumberIs(number), rs,
                   false) ||
        !rs)
        return count;
    try {
        if (rs->Eof()) {
            count.read = true;
            return count;
        }
    } catch (...) {
        return count;
    }
    count.read = true;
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
    return int((left + 59) / 60);
}

bool LoginThrottle::bringForward(const QString& number, qint64 now) const {
    ado::RecordsetPtr rs;
    const QString at = QString::number(now);
    return db_.Query(QStringLiteral("update 登录尝试 set 最后失败时间=%1").arg(at) + whereNumberIs(number) +
                         QStringLiteral(" and 最后失败时间>%1").arg(at),
                     rs, false);
}

int LoginThrottle::minutesToWait(const QString& number) const {
    const qint64 now = nowSeconds();
    Count count = read(number);
    // A last failure after now (a clock set back, a row written by hand) counts as now, in the table
    // too, so that the wait ends at most Window from now whatever time is stored. A row that cannot be
    // corrected locks nobody, as a table that cannot be read.
    if (count.failures >= MaxFailures && count.lastFailure > now) {
        if (!bringForward(number, now))
            return 0;
        count.lastFailure = now;
    }
    return minutesLeft(count, now);
}

int LoginThrottle::recordFailure(const QString& number) const {
    const QString now = QString::number(nowSeconds());
    ado::RecordsetPtr rs;
    // The number's row first, with no failures (when two clients add it at once, one of them fails and
    // one row stands); then one statement counts, so that failures typed on two machines at once are
    // both counted. A failure long after the last one, or before it by the clock, starts a new count.
    db_.Query(QStringLiteral("insert into 登录尝试 (身份证号码, 失败次数, 最后失败时间) select %1, 0, 0 "
                             "where not exists (select 1 from 登录尝试 where %2)")
                  .arg(sql::textLiteral(number), CandidateSql::numberIs(number)),
              rs, false);
    db_.Query(QStringLiteral("update 登录尝试 set 失败次数=case when 最后失败时间<=%1 and 最后失败时间>%1-%2 "
                             "then 失败次数+1 else 1 end, 最后失败时间=%1")
                      .arg(now, QString::number(WindowSeconds)) +
                  whereNumberIs(number),
              rs, false);
    return minutesToWait(number);
}

std::optional<int> LoginThrottle::triesLeft(const QString& number) const {
    const Count count = read(number);
    if (!count.read)
        return std::nullopt;
    return qMax(0, MaxFailures - count.failures);
}

void LoginThrottle::clear(const QString& number) const {
    ado::RecordsetPtr rs;
    db_.Query(QStringLiteral("update 登录尝试 set 失败次数=0") + whereNumberIs(number), rs, false);
}

} // namespace app
