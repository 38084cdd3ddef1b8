// The office's captions are those of the client's real application window: built here offscreen, its
// bound controls and their labels must match registration::applicationFields() page by page.
#include "app/ApplicationPages.h"
#include "registration/ApplicationForm.h"
#include "toolkit/ControlArray.h"

#include <QLabel>
#include <QMap>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ApplicationForm, CaptionsAndPagesAreThoseOfTheClientsForm) {
    QWidget window;
    ControlArray Frame1(QStringLiteral("Frame1")), Text1(QStringLiteral("Text1")),
        Combo1(QStringLiteral("Combo1"));
    ApplicationPages::build(&window, Frame1, Text1, Combo1);

    QMap<QString, int> pageOfTag;
    QMap<QString, QString> captionOfTag;
    for (int page = 0; page < 5; ++page) {
        for (QWidget* control : Frame1.Item(page)->findChildren<QWidget*>()) {
            const QString tag = control->property("Tag").toString();
            if (!tag.isEmpty())
                pageOfTag.insert(tag, page);
        }
        for (QLabel* label : Frame1.Item(page)->findChildren<QLabel*>())
            if (label->buddy())
                captionOfTag.insert(label->buddy()->property("Tag").toString(), label->text());
    }

    const QList<registration::ApplicationField>& fields = registration::applicationFields();
    ASSERT_EQ(fields.size(), 65);
    EXPECT_EQ(pageOfTag.size(), 65);
    for (const registration::ApplicationField& field : fields) {
        ASSERT_TRUE(pageOfTag.contains(field.column)) << field.column.toStdString();
        EXPECT_EQ(pageOfTag.value(field.column), field.page) << field.column.toStdString();
        if (field.page < 4) // pages 1 to 4 caption each field with a label; page 5 is two grids
            EXPECT_EQ(captionOfTag.value(field.column), field.caption) << field.column.toStdString();
        else
            EXPECT_TRUE(field.caption.endsWith(u'：')) << field.column.toStdString();
    }
}

} // namespace
