#pragma once

#include <QString>

namespace app {

// What the application window offers, decided once when it opens from the exam phase and the review
// columns of the candidate's row.
struct ReviewStatus {
    bool submitEnabled = false; // Command6 "提交"
    bool printEnabled = false;  // Command9 "打印准考证"
    QString statusLine;         // the text of Label6
    bool passed = false;        // the status is that of a passed review (the table's last column)

    // The candidate's row as the status reads it. 审核 and 通过 are read as text and compared
    // lower-cased with "true"/"false" (so Null, empty or 1 count as neither); 理由 follows a failed
    // review.
    struct Row {
        QString reviewed; // 审核
        QString passed;   // 通过
        QString reason;   // 理由
        // Some application column other than 身份证号码 is filled: there is something to review. Until
        // then the review's texts would have him wait for a review that never comes.
        bool submitted = true;
        bool seated = false; // a room (and a seat) is assigned: the ticket can be printed
    };

    // ExamPhase is compared exactly.
    static ReviewStatus from(const QString& examPhase, const Row& row);

    // What a passed review shows when the back office's signature does not verify over the row: both
    // actions as for a failed review, and a notice to ask the personnel department.
    static ReviewStatus unverified(const QString& examPhase);
};

} // namespace app
