#include "tests/common/MessageRecorder.h"

namespace testsupport {

MessageRecorder::MessageRecorder() : previous_(toolkit::setMessageBoxHook(this)) {}

MessageRecorder::~MessageRecorder() {
    toolkit::setMessageBoxHook(previous_);
}

toolkit::MsgAnswer MessageRecorder::answer(const toolkit::MessageRecord& box) {
    boxes_.push_back(box);
    if (!answers_.empty()) {
        const toolkit::MsgAnswer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    return box.buttons == toolkit::MsgButtons::YesNo ? toolkit::MsgAnswer::No : toolkit::MsgAnswer::Ok;
}

} // namespace testsupport
