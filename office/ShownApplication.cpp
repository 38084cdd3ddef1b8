#include "office/ShownApplication.h"

#include "office/AuditLog.h"
#include "office/Candidates.h"
#include "registration/TicketPayload.h"

#include <QRegularExpression>
#include <QtEndian>
#include <sodium.h>

namespace office {

namespace {

// Names the layout of what is hashed, so that another layout never gives an equal digest.
constexpr char Layout[] = "qinglan shown application 1";

// Adds one text, as its length and its UTF-16 code units, little-endian: texts that differ in any
// code unit (a lone surrogate included) or in where one ends give different bytes. A Null column and
// an empty one show alike, and add alike.
void add(crypto_hash_sha256_state& state, const QString& text) {
    QByteArray bytes;
    bytes.reserve(sizeof(quint64) + text.size() * sizeof(char16_t));
    const quint64 length = qToLittleEndian(quint64(text.size()));
    bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    for (const QChar c : text) {
        const quint16 unit = qToLittleEndian(c.unicode());
        bytes.append(reinterpret_cast<const char*>(&unit), sizeof unit);
    }
    crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(bytes.constData()),
                              static_cast<unsigned long long>(bytes.size()));
}

QString outOfDate() {
    return QStringLiteral("该考生的报名信息在您审核期间已被修改,请重新查看后再审核！");
}

QString changedByOthers() {
    return QStringLiteral("该考生的信息已被他人修改");
}

// What the audit row `entry` did, when it is the decision that put the candidate in state `now`: "审核为
// 通过", "审核为未通过：理由", "安排座位为考场1 座位2"; empty for any other row.
QString decisionLeading(const AuditEntry& entry, CandidateState now) {
    const bool failed = entry.newValue.startsWith(QStringLiteral("未通过"));
    if (entry.action == AuditLog::review() && (now == CandidateState::Failed) == failed &&
        (failed || hasPassed(now)))
        return QStringLiteral("审核为") + entry.newValue;
    if (entry.action == AuditLog::seat() && now == CandidateState::Seated)
        return QStringLiteral("安排座位为") + entry.newValue;
    return QString();
}

} // namespace

ShownApplication ShownApplication::of(const CandidateWithPhoto& candidate) {
    return of(candidate.record, registration::TicketPayload::digestOf(candidate.photo));
}

ShownApplication ShownApplication::of(const CandidateRecord& record, const QString& photoDigest) {
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    add(state, QString::fromLatin1(Layout));
    for (const auto& [field, value] : record.application) {
        add(state, field.column);
        add(state, value);
    }
    add(state, photoDigest);
    add(state, stateName(record.state));
    QByteArray digest(crypto_hash_sha256_BYTES, Qt::Uninitialized);
    crypto_hash_sha256_final(&state, reinterpret_cast<unsigned char*>(digest.data()));
    return ShownApplication(QString::fromLatin1(digest.toHex()), record.state);
}

ShownApplication ShownApplication::inState(CandidateState state) {
    return ShownApplication(QString(), state);
}

ShownApplication ShownApplication::expecting(CandidateState state) const {
    return ShownApplication(digest_, state);
}

std::optional<ShownApplication> ShownApplication::fromDigest(const QString& text) {
    static const QRegularExpression hex(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]{64}")));
    if (!hex.match(text).hasMatch())
        return std::nullopt;
    return ShownApplication(text.toLower(), std::nullopt);
}

Result<void> ShownApplication::check(const ShownApplication& now, const AuditEntry* lastChange) const {
    const bool stateChanged = state_ && now.state_ && *state_ != *now.state_;
    if (!stateChanged && (digest_.isEmpty() || now.digest_ == digest_))
        return {};
    if (stateChanged && lastChange)
        if (const QString decision = decisionLeading(*lastChange, *now.state_); !decision.isEmpty())
            return Failure{
                QStringLiteral("%1(已由 %2 于 %3 %4),请刷新后再审核")
                    .arg(changedByOthers(), AuditLog::author(*lastChange), lastChange->time, decision)};
    return Failure{outOfDate()};
}

bool ShownApplication::isOutOfDate(const Failure& failure) {
    return failure.message == outOfDate() || failure.message.startsWith(changedByOthers());
}

} // namespace office
