#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace ado::detail {

// A connection string of "key=value;" pairs. Keys compare case-insensitively; a value may be quoted
// with "...", '...' or {...} (a doubled closing character inside stands for itself), so that it can
// hold a ";". Surrounding spaces of keys and unquoted values are dropped; a later key overrides an
// earlier one of the same name.
class ConnectionString {
public:
    using Pair = std::pair<QString, QString>;

    static ConnectionString parse(const QString& text);

    bool contains(const QString& key) const;
    QString value(const QString& key) const; // empty when missing
    const std::vector<Pair>& pairs() const { return pairs_; }

private:
    void set(const QString& key, const QString& value);

    std::vector<Pair> pairs_;
};

} // namespace ado::detail
