// mDialog::ShowOpenDialog: the "|" filter as dialog filters, the remembered filter, cancel.
#include "app/mDialog.h"
#include "tests/app/ClientTestSupport.h"

namespace {

TEST(ShowOpenDialog, TurnsTheFilterIntoDialogFiltersAndRemembersTheLastChoice) {
    clienttest::ScriptedFileDialog dialogs;
    QString filter = QStringLiteral("Pictures (*.JPG;*.BMP)|*.JPG;*.BMP|All|*.*");
    dialogs.choose(QStringLiteral("/photos/me.jpg"), 1);
    EXPECT_EQ(app::mDialog::ShowOpenDialog(nullptr, filter), QStringLiteral("/photos/me.jpg"));
    EXPECT_EQ(filter, QStringLiteral("Pictures (*.JPG;*.BMP)\0*.JPG;*.BMP\0All\0*.*"));
    EXPECT_EQ(filter.count(QChar(u'\0')), 3);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].filters,
              (QStringList{QStringLiteral("Pictures (*.JPG *.BMP)"), QStringLiteral("All (*.*)")}));

    // The next call offers the filter chosen last; a cancel gives an empty text.
    QString again = QStringLiteral("Pictures|*.JPG|All|*.*");
    dialogs.cancel(1);
    EXPECT_TRUE(app::mDialog::ShowOpenDialog(nullptr, again).isEmpty());
    EXPECT_EQ(dialogs.requests()[1].filterIndex, 1);
}

TEST(ShowOpenDialog, EveryTestStartsWithTheFirstFilter) {
    // The test before chose the second filter; the test support resets the remembered one.
    clienttest::ScriptedFileDialog dialogs;
    QString filter = QStringLiteral("Pictures|*.JPG|All|*.*");
    dialogs.cancel(1);
    app::mDialog::ShowOpenDialog(nullptr, filter);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].filterIndex, 0);
}

TEST(ShowOpenDialog, AFilterTextEndingInADoubleNulHasNoEmptyFilter) {
    EXPECT_EQ(app::mDialog::dialogFilters(QString::fromUtf16(u"A\0*.a\0\0", 8)),
              QStringList{QStringLiteral("A (*.a)")});
    EXPECT_TRUE(app::mDialog::dialogFilters(QString()).isEmpty());
}

} // namespace
