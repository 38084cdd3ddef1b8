#pragma once

#include <QStringView>
#include <vector>

namespace support {

// Knuth-Morris-Pratt matching of one non-empty text `find`, compared exactly, code unit by code unit.
// A state is the length of the longest start of `find` that ends the text read so far; each character
// costs O(log m) at worst and O(1) on average, so a scan is linear in both lengths.
class StringMatcher {
public:
    explicit StringMatcher(QStringView find);

    QStringView find() const { return find_; }
    qsizetype length() const { return find_.size(); }

    // The state after `ch` follows a text in `state` (below length()); length() is a whole occurrence.
    qsizetype next(qsizetype state, QChar ch) const;
    // The longest proper border of find's first `prefix` characters (a start that is also an end).
    qsizetype border(qsizetype prefix) const { return prefix == 0 ? 0 : border_[size_t(prefix - 1)]; }

    // Calls visit(start) with the 0-based start of every occurrence in `text`, overlapping ones
    // included, from left to right, until visit returns false.
    template <typename Visit> void forEachOccurrence(QStringView text, Visit&& visit) const {
        const qsizetype m = length();
        qsizetype state = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            state = next(state, text[i]);
            if (state == m) {
                if (!visit(i + 1 - m))
                    return;
                state = border(m);
            }
        }
    }

private:
    QStringView find_;
    std::vector<qsizetype> border_;   // border_[i]: longest proper border of find[0..i]
    std::vector<qsizetype> mismatch_; // state to try after find[k] failed to match; -1: none left
};

} // namespace support
