#pragma once

#include <QString>

// What the application window offers, decided once when it opens from the exam phase and the review
// columns of the candidate's row.
struct ReviewStatus {
    bool submitEnabled = false; // Command6 "提交"
    bool printEnabled = false;  // Command9 "打印准考证"
    QString statusLine;         // the text of Label6
    bool passed = false;        // the status is that of a passed review (the table's last column)

    // ExamPhase is compared exactly; 审核 and 通过 are read as text and compared lower-cased with
    // "true"/"false" (so Null, empty or 1 count as neither). 理由 follows a failed review.
    static ReviewStatus from(const QString& examPhase, const QString& reviewed, const QString& passed,
                             const QString& reason);

    // What a passed review shows when the back office's signature does not verify over the row: both
    // actions as for a failed review, and a notice to ask the personnel department.
    static ReviewStatus unverified(const QString& examPhase);
};
