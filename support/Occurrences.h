#pragma once

#include <QString>
#include <QStringView>

// The occurrence counts and the removal that FileUtil and StringUtil share. All compare exactly, code
// unit by code unit; an empty `find` occurs nowhere. Each runs in time linear in both lengths.
namespace support {

// How often `find` is found when, again and again, the first character of its first occurrence is
// removed from the text. For a one-character `find` that is the plain count; longer ones also find
// overlapping occurrences and those formed by the removal itself ("aab" / "ab" gives 2).
qsizetype countByRemoval(QStringView text, QStringView find);

// The 1-based position of the n-th occurrence of `find`, each search starting one character after the
// previous occurrence's start (so overlapping occurrences count); 0 when there are fewer than n, or n < 1.
qsizetype nthOccurrence(QStringView text, qsizetype n, QStringView find);

// `text` without the occurrences of `find` met by one left-to-right scan that, at each position, removes
// every copy starting there and never looks back ("aabb" / "ab" gives "ab").
QString removeLeftToRight(QStringView text, QStringView find);

} // namespace support
