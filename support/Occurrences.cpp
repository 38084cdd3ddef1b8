#include "support/Occurrences.h"

#include <vector>

namespace support {

namespace {

// Knuth-Morris-Pratt failure function: fail[i] is the length of the longest proper border of find[0..i].
std::vector<qsizetype> borders(QStringView find) {
    std::vector<qsizetype> fail(size_t(find.size()), 0);
    for (qsizetype i = 1, k = 0; i < find.size(); ++i) {
        while (k > 0 && find[i] != find[k])
            k = fail[size_t(k - 1)];
        if (find[i] == find[k])
            ++k;
        fail[size_t(i)] = k;
    }
    return fail;
}

} // namespace

qsizetype countByRemoval(QStringView text, QStringView find) {
    const qsizetype m = find.size();
    if (m == 0)
        return 0;
    if (m == 1)
        return text.count(find[0]);

    // Instead of searching the shortened copy from its start after every removal, keep the characters
    // already scanned on a stack together with the matcher's state after each of them. A completed
    // match is the first occurrence; removing its first character means popping the match and feeding
    // its other m - 1 characters again. Each removal costs O(m), so the whole count is O(n * m) rather
    // than quadratic in the text length.
    const std::vector<qsizetype> fail = borders(find);
    std::vector<qsizetype> states; // states[j]: matched length after the j+1 kept characters
    states.reserve(size_t(text.size()));
    std::vector<QChar> refeed; // characters to scan again before the text goes on, last one first
    qsizetype count = 0;
    qsizetype next = 0; // next character of the text itself
    while (!refeed.empty() || next < text.size()) {
        QChar ch;
        if (!refeed.empty()) {
            ch = refeed.back();
            refeed.pop_back();
        } else {
            ch = text[next++];
        }
        qsizetype k = states.empty() ? 0 : states.back(); // never m: a completed match is popped
        while (k > 0 && ch != find[k])
            k = fail[size_t(k - 1)];
        if (ch == find[k])
            ++k;
        states.push_back(k);
        if (k == m) {
            ++count;
            states.resize(states.size() - size_t(m));
            for (qsizetype i = m - 1; i >= 1; --i)
                refeed.push_back(find[i]);
        }
    }
    return count;
}

qsizetype nthOccurrence(QStringView text, qsizetype n, QStringView find) {
    if (n < 1 || find.isEmpty())
        return 0;
    qsizetype from = 0;
    for (qsizetype k = 1;; ++k) {
        const qsizetype at = text.indexOf(find, from);
        if (at < 0)
            return 0;
        if (k == n)
            return at + 1;
        from = at + 1;
    }
}

} // namespace support
