#pragma once

#include <QString>

// The layer's own failure descriptions (engine failures carry the engine's message instead).
namespace ado::detail::messages {

inline QString fieldNotFound() {
    return QStringLiteral("在对应所需名称或序数的集合中，未找到项目。");
}
inline QString recordsetClosed() {
    return QStringLiteral("记录集没有打开，不允许此操作。");
}
inline QString noCurrentRow() {
    return QStringLiteral("没有当前记录：记录集已位于第一条记录之前或最后一条记录之后。");
}
inline QString connectionClosed() {
    return QStringLiteral("连接没有打开，不允许此操作。");
}
inline QString readOnly() {
    return QStringLiteral("记录集是只读的，不能修改其中的字段。");
}
inline QString rowNotFound() {
    return QStringLiteral("没有找到要更新的记录：它可能已被修改或删除。");
}
// The embedded database file stayed locked by other programs for the whole busy wait.
inline QString databaseBusy() {
    return QStringLiteral("数据库正忙,请稍后重试！");
}
// The link to the server went while a transaction was open: the server has undone it.
inline QString transactionLost() {
    return QStringLiteral("与数据库的连接已断开，事务中的修改都没有保存。");
}
// The link to the server went while a query's rows were being read, after some had been handed over.
inline QString readingCut() {
    return QStringLiteral("读取期间与数据库的连接断开了，读取没有完成，请重试。");
}
// The server did not answer a statement within the time-out: the link to it was given up.
inline QString serverNotAnswering(int seconds) {
    return QStringLiteral("数据库服务器在 %1 秒内没有应答，已断开与它的连接。").arg(seconds);
}
// The server ended a statement that ran longer than the command time-out allows.
inline QString statementTimedOut(int seconds) {
    return QStringLiteral("数据库服务器在 %1 秒内没有完成这个操作，已将它取消。").arg(seconds);
}
// The server ended a statement that waited too long for a row that another connection keeps locked.
inline QString lockNotGranted(int seconds) {
    return QStringLiteral("要用的数据被另一个连接锁定，等了 %1 秒仍未释放，操作没有执行。").arg(seconds);
}
inline QString providerNotFound(const QString& provider) {
    return provider.isEmpty() ? QStringLiteral("连接字符串没有指定提供程序。")
                              : QStringLiteral("找不到提供程序 %1。").arg(provider);
}

} // namespace ado::detail::messages
