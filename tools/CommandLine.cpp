#include "tools/CommandLine.h"

#include "tools/ToolFailure.h"

#include <QRegularExpression>

namespace {

bool isSubcommand(const QString& word) {
    static const QRegularExpression lowerAscii(QStringLiteral("^[a-z][a-z-]*$"));
    return lowerAscii.match(word).hasMatch();
}

} // namespace

CommandSyntax::CommandSyntax(const QString& synopsis) : synopsis_(synopsis) {
    static const QRegularExpression token(QStringLiteral("\\[[^\\]]*\\]|\\S+"));
    QStringList words;
    for (const QRegularExpressionMatch& m : token.globalMatch(synopsis))
        words << m.captured();
    name_ = words.value(0);
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word.startsWith(u'[')) {
            const QStringList inner = word.mid(1, word.size() - 2).split(u' ', Qt::SkipEmptyParts);
            if (inner.value(0).startsWith(QStringLiteral("--")))
                options_ << Option{inner[0], inner.value(1), false};
            else
                positional_ << inner.value(0);
        } else if (word.startsWith(QStringLiteral("--"))) {
            const QString next = words.value(i + 1);
            const bool valued = !next.isEmpty() && !next.startsWith(u'[') && !next.startsWith(u'-');
            options_ << Option{word, valued ? next : QString(), true};
            i += valued ? 1 : 0;
        } else if (i == 1 && isSubcommand(word)) {
            subcommand_ = word;
        } else {
            positional_ << word;
            requiredPositional_ = positional_.size();
        }
    }
}

const CommandSyntax::Option* CommandSyntax::option(const QString& name) const {
    for (const Option& o : options_)
        if (o.name == name)
            return &o;
    return nullptr;
}

QStringList CommandSyntax::markers() const {
    QStringList words;
    if (!subcommand_.isEmpty())
        words << subcommand_;
    for (const Option& o : options_)
        if (o.required)
            words << o.name;
    return words;
}

int CommandSyntax::matches(const QStringList& allWords) const {
    const qsizetype end = allWords.indexOf(QStringLiteral("--"));
    const QStringList words = end < 0 ? allWords : allWords.first(end);
    if (!subcommand_.isEmpty() && words.value(0) != subcommand_)
        return -1;
    int count = subcommand_.isEmpty() ? 0 : 1;
    for (const Option& o : options_) {
        if (!o.required)
            continue;
        if (!words.contains(o.name))
            return -1;
        ++count;
    }
    return count;
}

CommandLine::CommandLine(const QStringList& words, const CommandSyntax& syntax) {
    const qsizetype first = syntax.subcommand().isEmpty() ? 0 : 1;
    bool optionsEnded = false;
    for (qsizetype i = first; i < words.size(); ++i) {
        const QString& word = words[i];
        if (optionsEnded || !word.startsWith(QStringLiteral("--"))) {
            positional_ << word;
            continue;
        }
        if (word == QStringLiteral("--")) {
            optionsEnded = true;
            continue;
        }
        const CommandSyntax::Option* option = syntax.option(word);
        if (!option)
            throw UsageError{QStringLiteral("未知的选项：%1").arg(word)};
        if (options_.contains(word))
            throw UsageError{QStringLiteral("选项 %1 只能给一次。").arg(word)};
        if (option->value.isEmpty()) {
            options_.insert(word, QString());
        } else {
            if (i + 1 >= words.size())
                throw UsageError{QStringLiteral("%1 后面缺少%2。").arg(word, option->value)};
            options_.insert(word, words[++i]);
        }
    }
    if (positional_.size() < syntax.requiredPositional())
        throw UsageError{QStringLiteral("缺少%1。").arg(syntax.positional()[positional_.size()])};
    if (positional_.size() > syntax.positional().size())
        throw UsageError{QStringLiteral("多余的参数：%1").arg(positional_[syntax.positional().size()])};
    for (const CommandSyntax::Option& option : syntax.options())
        if (option.required && !options_.contains(option.name))
            throw UsageError{QStringLiteral("缺少 %1。").arg((option.name + u' ' + option.value).trimmed())};
}

int CommandLine::wholeNumber(const QString& text, const QString& what) {
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        throw ToolFailure{QStringLiteral("%1必须是整数：%2").arg(what, text)};
    return number;
}
