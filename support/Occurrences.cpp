#include "support/Occurrences.h"

#include "support/StringMatcher.h"

#include <algorithm>
#include <vector>

namespace support {

namespace {

// The removal count of a `find` of m >= 2 characters, in one left-to-right scan.
//
// The characters kept so far lie on a stack with the matcher's state after each. A completed match is
// the first occurrence: its first character is removed, and the text that follows the stack then
// begins with find[1..m). Two facts make that cheap:
// - Another occurrence can end inside that find[1..m) only by starting in the stack, with a border
//   find[0..b) of the stack's end for which find[b..m) equals find[1..m-b+1) ("good" b). The first
//   such occurrence takes the largest good b on the stack's border chain, fixed per state in advance.
//   Removing its first character leaves find[1..m) again in front of the last b-1 characters of find.
// - Without one, find[1..m) is read without a match and ends in the state border(m), whatever the
//   stack held. It goes onto the stack as one block; only when a later match removes part of a block
//   are its states worked out one by one.
// So each removal costs O(1) besides the characters read, and the count is linear in both lengths.
class RemovalCounter {
public:
    explicit RemovalCounter(QStringView find) : matcher_(find), m_(find.size()) { prepareJunctions(); }

    qsizetype count(QStringView text) {
        qsizetype next = 0;
        for (;;) {
            QChar ch;
            if (!pending_.empty()) {
                Piece& piece = pending_.back();
                if (piece.from == piece.to) {
                    pending_.pop_back();
                    continue;
                }
                ch = matcher_.find()[piece.from++];
            } else if (next < text.size()) {
                ch = text[next++];
            } else {
                return removals_;
            }
            read(ch);
        }
    }

private:
    // Levels of the stack: one character, or a block of find[1..1+span) read from the state `base`.
    struct Level {
        qsizetype state; // after the level's last character
        qsizetype base;  // a block's state before its first character
        qsizetype span;  // 1 for one character
    };
    // Characters find[from..to) still to be read before the rest of the text.
    struct Piece {
        qsizetype from, to;
    };

    void prepareJunctions() {
        // z[i]: the longest common start of u[i..] and u, for u = find[1..m) (the Z-function).
        const QStringView u = matcher_.find().sliced(1);
        const qsizetype n = u.size();
        std::vector<qsizetype> z(size_t(n), 0);
        if (n > 0)
            z[0] = n;
        for (qsizetype i = 1, left = 0, right = 0; i < n; ++i) {
            qsizetype k = i < right ? std::min(right - i, z[size_t(i - left)]) : 0;
            while (i + k < n && u[k] == u[i + k])
                ++k;
            z[size_t(i)] = k;
            if (i + k > right) {
                left = i;
                right = i + k;
            }
        }
        // b is good when find[b..m) equals find[1..m-b+1), i.e. u[b-1..] is a start of u.
        junction_.assign(size_t(m_), 0);
        for (qsizetype k = 1; k < m_; ++k) {
            const bool good = z[size_t(k - 1)] >= m_ - k;
            junction_[size_t(k)] = good ? k : junction_[size_t(matcher_.border(k))];
        }
    }

    qsizetype top() const { return levels_.empty() ? 0 : levels_.back().state; }

    void read(QChar ch) {
        const qsizetype state = matcher_.next(top(), ch);
        if (state < m_) {
            levels_.push_back({state, 0, 1});
            return;
        }
        ++removals_;
        pop(m_ - 1); // the occurrence without ch; what follows the stack is find[1..m)
        for (qsizetype b; (b = junction_[size_t(top())]) > 0;) {
            ++removals_;
            pop(b);
            pending_.push_back({m_ - b + 1, m_});
        }
        levels_.push_back({matcher_.border(m_), top(), m_ - 1});
    }

    // Removes `count` characters from the top of the stack.
    void pop(qsizetype count) {
        while (count > 0) {
            const Level level = levels_.back();
            levels_.pop_back();
            if (level.span <= count) {
                count -= level.span;
                continue;
            }
            // Part of a block stays: its characters find[1..keep] get their states one by one.
            const qsizetype keep = level.span - count;
            qsizetype state = level.base;
            for (qsizetype i = 1; i <= keep; ++i) {
                state = matcher_.next(state, matcher_.find()[i]);
                levels_.push_back({state, 0, 1});
            }
            count = 0;
        }
    }

    StringMatcher matcher_;
    qsizetype m_;
    std::vector<qsizetype> junction_; // per state: the largest good b on its border chain, 0 if none
    std::vector<Level> levels_;
    std::vector<Piece> pending_; // the last one is read first
    qsizetype removals_ = 0;
};

} // namespace

qsizetype countByRemoval(QStringView text, QStringView find) {
    if (find.isEmpty())
        return 0;
    if (find.size() == 1)
        return text.count(find[0]);
    return RemovalCounter(find).count(text);
}

qsizetype nthOccurrence(QStringView text, qsizetype n, QStringView find) {
    if (n < 1 || find.isEmpty())
        return 0;
    qsizetype seen = 0, position = 0;
    StringMatcher(find).forEachOccurrence(text, [&](qsizetype start) {
        if (++seen < n)
            return true;
        position = start + 1;
        return false;
    });
    return position;
}

QString removeLeftToRight(QStringView text, QStringView find) {
    if (find.isEmpty())
        return text.toString();
    // The scan removes exactly the occurrences that start where the previous removed one ended or later.
    QString result;
    result.reserve(text.size());
    qsizetype kept = 0; // text[kept..] is not yet decided
    StringMatcher(find).forEachOccurrence(text, [&](qsizetype start) {
        if (start >= kept) {
            result += text.sliced(kept, start - kept);
            kept = start + find.size();
        }
        return true;
    });
    result += text.sliced(kept);
    return result;
}

} // namespace support
