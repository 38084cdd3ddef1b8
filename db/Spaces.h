#pragma once

#include <QStringView>

// Trimming in the database layer removes spaces only (not tabs or line breaks).
namespace sql {

inline QStringView withoutLeadingSpaces(QStringView text) {
    qsizetype begin = 0;
    while (begin < text.size() && text[begin] == u' ')
        ++begin;
    return text.sliced(begin);
}

inline QStringView withoutSurroundingSpaces(QStringView text) {
    text = withoutLeadingSpaces(text);
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.first(end);
}

inline bool isBlank(QStringView text) {
    return withoutSurroundingSpaces(text).isEmpty();
}

} // namespace sql
