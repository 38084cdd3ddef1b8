// The client's five pages, built offscreen, against the registration form they place: each field of
// the form gets one bound control of its own on its page, captioned as the form captions it.
#include "app/ApplicationPages.h"
#include "registration/ApplicationForm.h"
#include "toolkit/ControlArray.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class ClientPages : public ::testing::Test {
protected:
    void SetUp() override { app::ApplicationPages::build(&window, Frame1, Text1, Combo1); }

    // The controls of page `page` bound to `column`.
    QList<QWidget*> boundOnPage(int page, const QString& column) const {
        QList<QWidget*> bound;
        for (QWidget* control : Frame1.Item(page)->findChildren<QWidget*>())
            if (control->property("Tag").toString() == column)
                bound << control;
        return bound;
    }

    QWidget window;
    toolkit::ControlArray Frame1{QStringLiteral("Frame1")}, Text1{QStringLiteral("Text1")},
        Combo1{QStringLiteral("Combo1")};
};

TEST_F(ClientPages, PlaceEveryFieldOfTheFormOnceOnItsPageUnderItsCaption) {
    const QList<registration::ApplicationField>& fields = registration::applicationFields();
    ASSERT_EQ(fields.size(), 65);
    // One member of Text1 or Combo1 per field: a place left over, or two places at one index, fail.
    EXPECT_EQ(Text1.Count() + Combo1.Count(), fields.size());
    for (const registration::ApplicationField& field : fields) {
        SCOPED_TRACE(field.column.toStdString());
        const QList<QWidget*> bound = boundOnPage(field.page, field.column);
        ASSERT_EQ(bound.size(), 1);
        if (field.page == 4) // the history grids head their columns instead of captioning each cell
            continue;
        QStringList captions;
        for (QLabel* label : Frame1.Item(field.page)->findChildren<QLabel*>())
            if (label->buddy() == bound.first())
                captions << label->text();
        EXPECT_EQ(captions, QStringList{field.caption});
    }
}

TEST_F(ClientPages, BindTheIndicesTheWindowReadsToTheirColumns) {
    // The window reads these members by their index (the identity check Text1(5), Text1(6) and
    // Combo1(0), the lists of posts and languages); the grids' corner cells show that the histories
    // fill their grids row by row in the form's order.
    const struct {
        toolkit::ControlArray& group;
        int index;
        const char16_t* column;
    } cases[] = {
        {Text1, 5, u"身份证号码"},
        {Text1, 6, u"出生日期"},
        {Combo1, 0, u"性别"},
        {Combo1, 4, u"应聘岗位"},
        {Combo1, 5, u"试卷语言"},
        {Text1, 22, u"专业技术资格取得时间"},
        {Text1, 40, u"何年何月至何年何月11"},
        {Text1, 10, u"证明人15"},
        {Text1, 53, u"何年何月至何年何月21"},
        {Text1, 59, u"证明人25"},
        {Text1, 34, u"奖惩情况"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group.Name().toStdString() + "(" + std::to_string(c.index) + ")");
        ASSERT_NE(c.group.Item(c.index), nullptr);
        EXPECT_EQ(c.group.Item(c.index)->property("Tag").toString(), QString::fromUtf16(c.column));
    }
}

} // namespace
