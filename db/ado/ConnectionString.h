#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace ado {

// A connection string of "key=value;" pairs. Keys compare case-insensitively; a value may be quoted
// with "...", '...' or {...} (a doubled closing character inside stands for itself), so that it can
// hold a ";". Surrounding spaces of keys and unquoted values are dropped; a later key overrides an
// earlier one of the same name.
class ConnectionString {
public:
    using Pair = std::pair<QString, QString>;

    static ConnectionString parse(const QString& text);

    // The value that `written` stands for when it follows a key's "=": read up to the first ";"
    // outside quotes, unquoted, without surrounding spaces. readValue("\"pa;ss\"") is pa;ss.
    static QString readValue(const QString& written);
    // The text that stands for `value` after a key's "=": the value itself, or quoted with "..." (a
    // quote inside doubled) when it holds a ";", begins with a quoting character or has surrounding
    // spaces. readValue(writeValue(v)) == v for every v.
    static QString writeValue(const QString& value);

    // Whether a Data Source names an embedded database file ("sqlite:PATH"), which has no logins.
    static bool isEmbedded(const QString& dataSource);

    bool contains(const QString& key) const;
    QString value(const QString& key) const; // empty when missing
    const std::vector<Pair>& pairs() const { return pairs_; }

private:
    void set(const QString& key, const QString& value);

    std::vector<Pair> pairs_;
};

} // namespace ado
