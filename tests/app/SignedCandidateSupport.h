#pragma once

#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "office/Review.h"
#include "office/Seating.h"
#include "office/SigningKey.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/common/PictureBytes.h"

#include <QTemporaryDir>

namespace clienttest {

// The application window on a database where the back office has a key pair, with Model/Office.pub
// installed in the client's folder, and candidates passed and seated by the office with its key, in
// the ticket-printing phase.
class SignedCandidateTest : public MainWindowTest {
public:
    // The bytes of a small JPEG photo in one colour.
    static QByteArray photoBytes(QColor colour) { return testsupport::solidPictureBytes({60, 80}, colour); }

protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(keys.isValid());
        const auto made = office::SigningKey::generate(secretFile(), registration::PublicKey::path());
        ASSERT_TRUE(made) << made.message().toStdString();
        auto opened = office::Database::open();
        ASSERT_TRUE(opened) << opened.message().toStdString();
        office = std::move(opened).value();
        app::Runtime::ExamPhase = QStringLiteral("打印准考证");
    }

    QString secretFile() const { return keys.filePath(QStringLiteral("office.key")); }
    office::DecisionSigner signer() const {
        return office::DecisionSigner(*office::SigningKey::read(secretFile()));
    }

    // A submitted application with a photo (a blue one unless given), passed and given seat `seat` of
    // room 2 by the office.
    void passAndSeat(const QString& number, const QString& name, int seat, const QByteArray& photo = {}) {
        ASSERT_TRUE(db.addCandidate(
            number, {{QStringLiteral("姓名"), name},
                     {QStringLiteral("性别"), QStringLiteral("女")},
                     {QStringLiteral("民族"), QStringLiteral("蒙古族")},
                     {QStringLiteral("试卷语言"), QStringLiteral("汉语")},
                     {QStringLiteral("应聘岗位"), QStringLiteral("综合管理")},
                     {QStringLiteral("照片"), photo.isEmpty() ? photoBytes(Qt::blue) : photo}}));
        const auto passed = office::Review(*office, signer()).pass(number, std::nullopt);
        ASSERT_TRUE(passed) << passed.message().toStdString();
        const auto seated = office::Seating(*office, signer()).assign(number, 2, seat);
        ASSERT_TRUE(seated) << seated.message().toStdString();
    }

    QTemporaryDir keys; // the department's, outside the program folder
    std::unique_ptr<office::Database> office;
};

} // namespace clienttest
