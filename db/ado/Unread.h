#pragma once

#include <QMetaType>
#include <QVariant>

namespace ado::detail {

// What a result's cell holds for a value the engine has not read (a deferred column); the recordset
// reads it from its row on first use.
struct Unread {};

} // namespace ado::detail

Q_DECLARE_METATYPE(ado::detail::Unread)

namespace ado::detail {

inline QVariant unreadValue() {
    return QVariant::fromValue(Unread{});
}
inline bool isUnread(const QVariant& cell) {
    return cell.metaType() == QMetaType::fromType<Unread>();
}

} // namespace ado::detail
