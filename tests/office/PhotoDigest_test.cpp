// The office's digest of a stored photo on the embedded engine: kept in 照片摘要 once worked out, and
// never standing for a photo that has changed since, whoever changed it and how.
#include "office/PhotoDigest.h"
#include "registration/TicketPayload.h"
#include "tests/office/OfficeFixture.h"

namespace {

using registration::TicketPayload;

class PhotoDigestTest : public OfficeTest {
protected:
    QString digest(const QString& id) { return office::PhotoDigest::of(database->connection(), id); }
    QVariant kept(const QString& id) {
        return fixture.value(QStringLiteral("select 摘要 from 照片摘要 where 身份证号码 = ?"), {id});
    }
};

TEST_F(PhotoDigestTest, IsThePhotosDigestAndIsKept) {
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("A"), {{QStringLiteral("照片"), QByteArray("photo A")}}));
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("B")));
    EXPECT_EQ(digest(QStringLiteral("A")), TicketPayload::digestOf("photo A"));
    EXPECT_EQ(kept(QStringLiteral("A")).toString(), TicketPayload::digestOf("photo A"));
    EXPECT_EQ(digest(QStringLiteral("B")), QString());
    EXPECT_EQ(digest(QStringLiteral("nobody")), QString());
    // Kept, the digest is what is read: a row of the office's own is not checked against the photo.
    ASSERT_TRUE(fixture.execute(QStringLiteral("update 照片摘要 set 摘要 = 'kept' where 身份证号码 = 'A'")));
    EXPECT_EQ(digest(QStringLiteral("A")), QStringLiteral("kept"));
}

// Each way a photo changes, through the view as the client writes it or in the table itself, leaves no
// digest of the photo before.
TEST_F(PhotoDigestTest, EveryChangeOfThePhotoTakesItsDigestAway) {
    struct Change {
        const char* what;
        const char* sql;
        const char* id;   // whose digest is asked for afterwards
        QByteArray photo; // what he has then
    };
    const QList<Change> changes = {
        {"a new photo through the view", "update 考生 set 照片 = x'6e6577' where 身份证号码 = 'A'", "A",
         "new"},
        {"the photo taken away", "update 考生 set 照片 = null where 身份证号码 = 'A'", "A", {}},
        {"the photo table written directly", "update 考生照片 set 照片 = x'6e6577' where 身份证号码 = 'A'",
         "A", "new"},
        {"the photo row deleted", "delete from 考生照片 where 身份证号码 = 'A'", "A", {}},
        {"another identity number", "update 考生 set 身份证号码 = 'C' where 身份证号码 = 'A'", "C",
         "photo A"},
        {"the candidate deleted", "delete from 考生 where 身份证号码 = 'A'", "A", {}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ASSERT_TRUE(fixture.execute(QStringLiteral("delete from 考生")));
        ASSERT_TRUE(
            fixture.addCandidate(QStringLiteral("A"), {{QStringLiteral("照片"), QByteArray("photo A")}}));
        ASSERT_EQ(digest(QStringLiteral("A")), TicketPayload::digestOf("photo A"));
        ASSERT_TRUE(fixture.execute(QString::fromUtf8(change.sql)));
        EXPECT_EQ(fixture.value(QStringLiteral("select count(*) from 照片摘要")), QVariant(0LL));
        EXPECT_EQ(digest(QString::fromLatin1(change.id)), TicketPayload::digestOf(change.photo));
    }
}

} // namespace
