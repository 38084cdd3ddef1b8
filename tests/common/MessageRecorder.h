#pragma once

#include "toolkit/MessageBox.h"

#include <QList>
#include <deque>

namespace testsupport {

// Records every message box the program raises while it lives, and answers them: with the queued
// answers first (queue one before the click that raises the box), then with Ok, or No for a Yes/No box.
class MessageRecorder : public toolkit::MessageBoxHook {
public:
    MessageRecorder();
    ~MessageRecorder() override;

    void queueAnswer(toolkit::MsgAnswer answer) { answers_.push_back(answer); }
    const QList<toolkit::MessageRecord>& boxes() const { return boxes_; }
    int count() const { return int(boxes_.size()); }
    const toolkit::MessageRecord& last() const { return boxes_.back(); }
    void clear() { boxes_.clear(); }

    toolkit::MsgAnswer answer(const toolkit::MessageRecord& box) override;

private:
    QList<toolkit::MessageRecord> boxes_;
    std::deque<toolkit::MsgAnswer> answers_;
    toolkit::MessageBoxHook* previous_ = nullptr;
};

} // namespace testsupport
