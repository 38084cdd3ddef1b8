#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The words of one qinglan-admin command after its name: positional words and "--name [value]"
// options. Throws UsageError for an option it does not know, one given twice, or a missing value.
class CommandLine {
public:
    // `valued` options take the next word as their value; `switches` take none. A word that begins
    // with "--" and is neither is refused.
    CommandLine(const QStringList& words, const QStringList& valued, const QStringList& switches = {});

    const QStringList& positional() const { return positional_; }
    bool has(const QString& option) const { return options_.contains(option); }
    QString value(const QString& option) const { return options_.value(option); }
    // The value of an option that must be given.
    QString required(const QString& option) const;

    // Throws UsageError unless there are exactly `count` positional words.
    void expectPositional(qsizetype count) const;

    // A whole number, or a ToolFailure (bad input, exit status 1) naming `what`.
    static int wholeNumber(const QString& text, const QString& what);

private:
    QStringList positional_;
    QMap<QString, QString> options_;
};
