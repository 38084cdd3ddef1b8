#include "db/StatementKind.h"

#include "db/Spaces.h"

#include <array>

namespace sql {

namespace {

constexpr qsizetype InspectedHead = 10;

const std::array<QStringView, 10> actionKeywords = {
    u"insert", u"update", u"delete", u"into", u"alter", u"backup", u"kill", u"restore", u"drop", u"create",
};

// The first `length` characters of the text, lower-cased.
QString lowerHead(QStringView text, qsizetype length) {
    return text.first(std::min(text.size(), length)).toString().toLower();
}

} // namespace

StatementKind classifyStatement(const QString& statement, SurroundingSpaces spaces) {
    QStringView text = statement;
    if (spaces == SurroundingSpaces::Trimmed)
        text = withoutSurroundingSpaces(text);
    const QString head = lowerHead(text, InspectedHead);
    for (const QStringView keyword : actionKeywords) {
        if (head.contains(keyword))
            return StatementKind::Action;
    }
    return StatementKind::Query;
}

QString querySource(const QString& statement) {
    if (lowerHead(withoutLeadingSpaces(statement), 6) == u"select")
        return statement;
    return QStringLiteral("select * from ") + statement;
}

} // namespace sql
