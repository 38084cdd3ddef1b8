#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The form of one qinglan-admin command as its usage line writes it, which is all the parser knows of
// it: "assign 身份证号码 考场编号 座位号 [--key 密钥文件]". The first word is the command's name; a word
// of lower-case ASCII letters after it is a subcommand ("room add …"); "--name" is an option that must
// be given and "[--name]" one that may, each taking the next word as its value when the line gives one
// ("--fail 理由", "[--photo 文件]"); every other word names a positional argument ("[身份证号码]": one
// that may be left out, at the end).
class CommandSyntax {
public:
    struct Option {
        QString name;  // "--key"
        QString value; // what its value is, "密钥文件"; empty for a switch
        bool required = false;
    };

    explicit CommandSyntax(const QString& synopsis);

    const QString& synopsis() const { return synopsis_; }
    const QString& name() const { return name_; }
    const QString& subcommand() const { return subcommand_; }
    const QStringList& positional() const { return positional_; }
    qsizetype requiredPositional() const { return requiredPositional_; }
    const QList<Option>& options() const { return options_; }
    const Option* option(const QString& name) const;

    // The words that tell this form from the command's others: its subcommand and the options it must
    // be given ("--pass", "--fail", "--auto").
    QStringList markers() const;
    // How many of the markers `words` (after the command's name, up to a "--") carry; -1 when it lacks
    // one.
    int matches(const QStringList& words) const;

private:
    QString synopsis_;
    QString name_;
    QString subcommand_;
    QStringList positional_;
    qsizetype requiredPositional_ = 0;
    QList<Option> options_;
};

// The words of one qinglan-admin command after its name, read by the command's syntax; after a word
// "--" every word is a positional argument, also one that begins with "--". Throws
// UsageError, naming what is wrong, for an option the syntax does not know, one given twice, a
// missing value, a missing positional argument or one too many.
class CommandLine {
public:
    CommandLine(const QStringList& words, const CommandSyntax& syntax);

    const QStringList& positional() const { return positional_; }
    bool has(const QString& option) const { return options_.contains(option); }
    QString value(const QString& option) const { return options_.value(option); }

    // A whole number, or a ToolFailure (bad input, exit status 1) naming `what`.
    static int wholeNumber(const QString& text, const QString& what);

private:
    QStringList positional_;
    QMap<QString, QString> options_;
};
