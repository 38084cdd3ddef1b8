// Qt's own texts in Chinese, through the real translation files: a message box's buttons and the
// open-file dialog's captions and buttons as Qt builds them.
#include "tests/common/QStringPrinter.h"
#include "toolkit/QtTranslations.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QString buttonText(QAbstractButton* button) {
    return button ? button->text() : QStringLiteral("(no button)");
}

TEST(QtTranslations, QtsOwnTextsAreChinese) {
    // Before: Qt's English.
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("正文"),
                        QMessageBox::Ok);
        ASSERT_EQ(buttonText(box.button(QMessageBox::Ok)), QStringLiteral("OK"));
    }
    ASSERT_TRUE(toolkit::installQtTranslations());
    EXPECT_TRUE(toolkit::installQtTranslations()); // once is enough; again changes nothing

    QMessageBox box(QMessageBox::Question, QStringLiteral("提示"), QStringLiteral("正文"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(buttonText(box.button(QMessageBox::Yes)), QStringLiteral("是(&Y)"));
    EXPECT_EQ(buttonText(box.button(QMessageBox::No)), QStringLiteral("否(&N)"));
    QMessageBox notice(QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("正文"),
                       QMessageBox::Ok);
    EXPECT_EQ(buttonText(notice.button(QMessageBox::Ok)), QStringLiteral("确定"));

    // A box with details: the button that shows and hides them.
    QMessageBox detailed(QMessageBox::Critical, QStringLiteral("错误信息"), QStringLiteral("正文"),
                         QMessageBox::Ok);
    detailed.setDetailedText(QStringLiteral("SQLSTATE 08S01"));
    detailed.show();
    QAbstractButton* details = nullptr;
    for (QAbstractButton* button : detailed.buttons())
        if (detailed.buttonRole(button) == QMessageBox::ActionRole)
            details = button;
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->text(), QStringLiteral("显示详细信息..."));
    details->click();
    EXPECT_EQ(details->text(), QStringLiteral("隐藏详细信息..."));
    detailed.close();

    // The open-file dialog as the toolkit shows it (Qt's own dialog where the platform has none).
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttonText(buttons->button(QDialogButtonBox::Open)), QStringLiteral("打开(&O)"));
    EXPECT_EQ(buttonText(buttons->button(QDialogButtonBox::Cancel)), QStringLiteral("取消"));
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), QStringLiteral("查找范围："));
}

} // namespace
