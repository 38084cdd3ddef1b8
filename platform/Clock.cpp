#include "platform/Clock.h"

namespace platform {

namespace {
std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> current;
    return current;
}
} // namespace

QDateTime now() {
    return clock() ? clock()().toUTC() : QDateTime::currentDateTimeUtc();
}

void setClock(std::function<QDateTime()> replacement) {
    clock() = std::move(replacement);
}

} // namespace platform
