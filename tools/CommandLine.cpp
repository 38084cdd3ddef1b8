#include "tools/CommandLine.h"

#include "tools/ToolFailure.h"

CommandLine::CommandLine(const QStringList& words, const QStringList& valued, const QStringList& switches) {
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (!word.startsWith(QStringLiteral("--"))) {
            positional_ << word;
            continue;
        }
        if (options_.contains(word))
            throw UsageError{QStringLiteral("选项 %1 只能给一次。").arg(word)};
        if (switches.contains(word)) {
            options_.insert(word, QString());
        } else if (valued.contains(word)) {
            if (i + 1 >= words.size())
                throw UsageError{QStringLiteral("%1 后面缺少值。").arg(word)};
            options_.insert(word, words[++i]);
        } else {
            throw UsageError{QStringLiteral("未知的选项：%1").arg(word)};
        }
    }
}

QString CommandLine::required(const QString& option) const {
    if (!has(option))
        throw UsageError{QStringLiteral("缺少 %1。").arg(option)};
    return value(option);
}

void CommandLine::expectPositional(qsizetype count) const {
    if (positional_.size() != count)
        throw UsageError{};
}

int CommandLine::wholeNumber(const QString& text, const QString& what) {
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        throw ToolFailure{QStringLiteral("%1必须是整数：%2").arg(what, text)};
    return number;
}
