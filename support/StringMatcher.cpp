#include "support/StringMatcher.h"

namespace support {

StringMatcher::StringMatcher(QStringView find) : find_(find), border_(size_t(find.size()), 0) {
    const qsizetype m = find.size();
    for (qsizetype i = 1, k = 0; i < m; ++i) {
        while (k > 0 && find[i] != find[k])
            k = border_[size_t(k - 1)];
        if (find[i] == find[k])
            ++k;
        border_[size_t(i)] = k;
    }
    // After find[k] fails, the next candidate is the longest border b of find[0..k); when find[b] equals
    // find[k] it fails as well and is skipped. This bounds the fall-backs per character by O(log m).
    mismatch_.assign(size_t(m), -1);
    for (qsizetype k = 1; k < m; ++k) {
        const qsizetype b = border_[size_t(k - 1)];
        mismatch_[size_t(k)] = find[b] != find[k] ? b : mismatch_[size_t(b)];
    }
}

qsizetype StringMatcher::next(qsizetype state, QChar ch) const {
    while (state >= 0 && find_[state] != ch)
        state = mismatch_[size_t(state)];
    return state + 1;
}

} // namespace support
