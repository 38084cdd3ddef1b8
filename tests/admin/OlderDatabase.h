#pragma once

// A registration database made while the photo was a column of the table 考生: the file that
// qinglan-admin init-db --demo made then, with one candidate passed and seated under the department's
// signature and one without a photo (tests/admin/data/exam-with-photo-in-row.sql, the dump of it);
// WithSubmissionTime, the same file once init-db had given 考生 its 提交时间, the photo still in the row
// (tests/admin/data/exam-with-photo-in-row-submitted.sql, what it added).
#include "tests/common/RegistrationFixture.h"

#include <gtest/gtest.h>

namespace admintest {

struct OlderDatabase {
    static inline const QString Script = QStringLiteral("tests/admin/data/exam-with-photo-in-row.sql");
    // The public key of the signature, relative to the project's folder.
    static inline const QString PublicKeyFile = QStringLiteral("tests/admin/data/exam-with-photo-in-row.pub");

    static inline const QString SubmissionTimeScript =
        QStringLiteral("tests/admin/data/exam-with-photo-in-row-submitted.sql");

    enum class Layout { BeforeSubmissionTime, WithSubmissionTime };

    explicit OlderDatabase(Layout layout = Layout::BeforeSubmissionTime)
        : fixture(testsupport::RegistrationFixture::Data::NoTables) {
        EXPECT_TRUE(fixture.executeScript(Script));
        if (layout == Layout::WithSubmissionTime) {
            EXPECT_TRUE(fixture.executeScript(SubmissionTimeScript));
        }
    }

    testsupport::RegistrationFixture fixture;
};

} // namespace admintest
