// What the reviewer sees of an application before he decides: when it was submitted (the queue of
// 待审核 oldest first), what it lacks (and passing it asks first), what changed since its last decision
// after a resubmission, and the photo with its size, at full size on a click, or "无照片".
#include "tests/common/Screenshot.h"
#include "tests/reviewer/ReviewerTestSupport.h"
#include "toolkit/PictureControl.h"

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

using toolkit::MsgAnswer;

class SeeingTheApplication : public reviewertest::ReviewerTest {
protected:
    // The texts of the list's column headed `heading`, row by row.
    QStringList listed(const QString& heading) {
        auto* table = control<QTableView>("candidates");
        QAbstractItemModel* model = table->model();
        int column = 0;
        while (column < model->columnCount() && model->headerData(column, Qt::Horizontal) != heading)
            ++column;
        EXPECT_LT(column, model->columnCount()) << heading.toStdString();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    void showOnly(const QString& state) {
        auto* filter = control<QComboBox>("stateFilter");
        filter->setCurrentIndex(filter->findText(state));
    }
    void select(const QString& id) {
        const int row = int(listed(QStringLiteral("身份证号码")).indexOf(id));
        ASSERT_GE(row, 0) << id.toStdString();
        auto* table = control<QTableView>("candidates");
        table->setCurrentIndex(table->model()->index(row, 0));
    }
    // The client's submission of `id`: the form's columns and the review reset, as its statement writes
    // them, then the photo.
    void resubmit(const QString& id, const QString& phone, const QByteArray& photo) {
        ASSERT_TRUE(fixture.execute(
            QStringLiteral("UPDATE 考生 SET [手机号码]='%1', [审核]='False', [通过]='False', [理由]='', "
                           "[打印]='False' WHERE 身份证号码='%2'")
                .arg(phone, id)));
        ASSERT_TRUE(
            fixture.execute(QStringLiteral("UPDATE 考生 SET 照片 = ? WHERE 身份证号码 = ?"), {photo, id}));
    }
    // The application's control bound to `column` (its Tag).
    QWidget* boundTo(const QString& column) {
        for (QWidget* control : window->findChildren<QWidget*>())
            if (control->property("Tag").toString() == column &&
                (control->objectName().startsWith(QStringLiteral("Text1(")) ||
                 control->objectName().startsWith(QStringLiteral("Combo1("))))
                return control;
        ADD_FAILURE() << column.toStdString();
        return nullptr;
    }
    QStringList highlighted() {
        QStringList columns;
        for (QWidget* control : window->findChildren<QWidget*>())
            if (control->property("changedSinceDecision").toBool())
                columns << (control->objectName() == QStringLiteral("photo")
                                ? QStringLiteral("照片")
                                : control->property("Tag").toString());
        columns.sort();
        return columns;
    }
};

TEST_F(SeeingTheApplication, TheQueueComesInTheOrderOfSubmissionOldestFirst) {
    const struct {
        const char* id;
        const char* submitted; // NULL: submitted before the time was kept
    } candidates[] = {
        {"150102199001010011", "2027-01-05 09:00:00"},
        {"150102199001010022", "2027-01-03 17:30:00"},
        {"150102199001010033", nullptr},
        {"150102199001010044", "2027-01-04 08:15:00"},
    };
    for (const auto& c : candidates) {
        addSubmitted(QString::fromLatin1(c.id), QStringLiteral("考生"));
        ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 提交时间 = ? WHERE 身份证号码 = ?"),
                                    {c.submitted ? QVariant(QString::fromLatin1(c.submitted)) : QVariant(),
                                     QString::fromLatin1(c.id)}));
    }
    addSubmitted(QStringLiteral("150102199001010055"), QStringLiteral("已审核"), QStringLiteral("信息技术"),
                 {{QStringLiteral("审核"), true}, {QStringLiteral("通过"), true}});
    open();
    EXPECT_EQ(listed(QStringLiteral("提交时间")).value(1), QStringLiteral("2027-01-03 17:30:00"));

    showOnly(QStringLiteral("待审核"));
    EXPECT_EQ(listed(QStringLiteral("身份证号码")),
              (QStringList{QStringLiteral("150102199001010033"), QStringLiteral("150102199001010022"),
                           QStringLiteral("150102199001010044"), QStringLiteral("150102199001010011")}));
    auto* header = control<QTableView>("candidates")->horizontalHeader();
    EXPECT_EQ(header->model()->headerData(header->sortIndicatorSection(), Qt::Horizontal),
              QStringLiteral("提交时间"));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    select(QStringLiteral("150102199001010033"));
    EXPECT_EQ(control<QLabel>("submitted")->text(), QStringLiteral("提交时间：未记录"));
    select(QStringLiteral("150102199001010022"));
    EXPECT_EQ(control<QLabel>("submitted")->text(), QStringLiteral("提交时间：2027-01-03 17:30:00"));

    // A click on 完整性, which cannot sort the list, leaves it in its order with its heading's mark.
    header->setSortIndicator(int(header->count() - 2), Qt::AscendingOrder);
    EXPECT_EQ(listed(QStringLiteral("身份证号码")).value(0), QStringLiteral("150102199001010033"));
    EXPECT_EQ(header->model()->headerData(header->sortIndicatorSection(), Qt::Horizontal),
              QStringLiteral("提交时间"));
}

TEST_F(SeeingTheApplication, AnIncompleteApplicationSaysWhatItLacksAndPassingItAsksFirst) {
    const QString incomplete = QStringLiteral("150102199001010011");
    const QString complete = QStringLiteral("150102199001010022");
    addSubmitted(incomplete, QStringLiteral("张三"), QStringLiteral("信息技术"),
                 {{QStringLiteral("手机号码"), QStringLiteral("  ")}, {QStringLiteral("照片"), QVariant()}});
    addSubmitted(complete, QStringLiteral("李四"));
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("150102199001010000"))); // an account only
    open();
    EXPECT_EQ(listed(QStringLiteral("完整性")),
              (QStringList{QString(), QStringLiteral("未填：手机号码；无照片"), QStringLiteral("完整")}));
    select(incomplete);
    EXPECT_EQ(control<QLabel>("completeness")->text(),
              QStringLiteral("报名表不完整：未填：手机号码；无照片"));

    // Asked, and answered no: nothing is written.
    QTest::keyClick(window.get(), Qt::Key_F8);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().buttons, toolkit::MsgButtons::YesNo);
    EXPECT_EQ(
        boxes.last().text,
        QStringLiteral("张三 %1 的报名表不完整（未填：手机号码；无照片），确定审核通过吗？").arg(incomplete));
    EXPECT_EQ(column("审核", incomplete), QVariant(0LL));
    EXPECT_TRUE(auditTrail().isEmpty());
    // Answered yes: passed.
    boxes.queueAnswer(MsgAnswer::Yes);
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(column("通过", incomplete), QVariant(1LL));

    // A complete application is passed without a question.
    select(complete);
    EXPECT_EQ(control<QLabel>("completeness")->text(), QStringLiteral("报名表完整"));
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(column("通过", complete), QVariant(1LL));
}

// Several selected: the one confirmation counts the incomplete applications among them.
TEST_F(SeeingTheApplication, PassingSeveralNamesHowManyAreIncomplete) {
    addSubmitted(QStringLiteral("150102199001010011"), QStringLiteral("张三"), QStringLiteral("信息技术"),
                 {{QStringLiteral("照片"), QVariant()}});
    addSubmitted(QStringLiteral("150102199001010022"), QStringLiteral("李四"));
    addSubmitted(QStringLiteral("150102199001010033"), QStringLiteral("王五"), QStringLiteral("信息技术"),
                 {{QStringLiteral("学历"), QString()}});
    open();
    auto* table = control<QTableView>("candidates");
    table->selectAll();
    QTest::keyClick(window.get(), Qt::Key_F8);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral(
                  "确定让所选的 3 名待审核考生审核通过吗？\n其中 2 名的报名表不完整（见列表的“完整性”）。"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM 考生 WHERE 审核 = 1")),
              QVariant(0LL)); // answered no
}

TEST_F(SeeingTheApplication, AResubmissionIsMarkedAndItsChangedFieldsHighlighted) {
    const QString id = QStringLiteral("150102199001010011");
    const QString other = QStringLiteral("150102199001010022");
    addSubmitted(id, QStringLiteral("张三"), QStringLiteral("信息技术"),
                 {{QStringLiteral("照片"), pictureBytes({30, 40}, Qt::red, "PNG")}});
    addSubmitted(other, QStringLiteral("李四"));
    open();
    EXPECT_TRUE(highlighted().isEmpty());
    EXPECT_EQ(control<QLabel>("changes")->text(), QString()); // no decision yet: nothing to compare with
    control<QComboBox>("reason")->setEditText(QStringLiteral("照片不清晰"));
    QTest::keyClick(window.get(), Qt::Key_F9);
    ASSERT_EQ(column("审核", id), QVariant(1LL));
    EXPECT_EQ(listed(QStringLiteral("已修改")), (QStringList{QString(), QString()}));

    // He submits again: another phone number and another photo.
    resubmit(id, QStringLiteral("13900000000"), pictureBytes({30, 40}, Qt::blue, "PNG"));
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(listed(QStringLiteral("已修改")), (QStringList{QStringLiteral("已修改"), QString()}));
    select(id);
    EXPECT_EQ(highlighted(), (QStringList{QStringLiteral("手机号码"), QStringLiteral("照片")}));
    EXPECT_EQ(boundTo(QStringLiteral("手机号码"))->toolTip(), QStringLiteral("上次审核时：13800000000"));
    EXPECT_EQ(control<QLabel>("photoSize")->text(), QStringLiteral("30×40 像素，已更换"));
    EXPECT_EQ(control<QLabel>("changes")->text(),
              QStringLiteral("自上次审核以来改动了 2 项（已标出）：手机号码、照片"));
    // The list scrolled to its marks, as the screenshot shows them.
    auto* table = control<QTableView>("candidates");
    table->scrollTo(table->model()->index(0, table->model()->columnCount() - 1));
    testsupport::screenshot(window.get(), QStringLiteral("office-changes"));

    // The other candidate shows nothing of it; a resubmission that changes nothing says so.
    select(other);
    EXPECT_TRUE(highlighted().isEmpty());
    control<QComboBox>("reason")->setEditText(QStringLiteral("照片不清晰"));
    QTest::keyClick(window.get(), Qt::Key_F9);
    ASSERT_EQ(column("审核", other), QVariant(1LL));
    resubmit(other, QStringLiteral("13800000000"),
             value(QStringLiteral("SELECT 照片 FROM 考生 WHERE 身份证号码 = ?"), {other}).toByteArray());
    QTest::keyClick(window.get(), Qt::Key_F5);
    select(other);
    EXPECT_TRUE(highlighted().isEmpty());
    EXPECT_EQ(control<QLabel>("changes")->text(), QStringLiteral("自上次审核以来没有改动。"));
}

TEST_F(SeeingTheApplication, ThePhotoShowsItsSizeOpensAtFullSizeOrSaysThereIsNone) {
    const QString withPhoto = QStringLiteral("150102199001010011");
    const QString without = QStringLiteral("150102199001010022");
    addSubmitted(withPhoto, QStringLiteral("张三"), QStringLiteral("信息技术"),
                 {{QStringLiteral("照片"), pictureBytes({900, 1200}, QColor(250, 250, 250))}});
    addSubmitted(without, QStringLiteral("李四"), QStringLiteral("信息技术"),
                 {{QStringLiteral("照片"), QVariant()}});
    const QString unreadable = QStringLiteral("150102199001010033");
    addSubmitted(unreadable, QStringLiteral("王五"), QStringLiteral("信息技术"),
                 {{QStringLiteral("照片"), QByteArray("not a picture")}});
    open();
    EXPECT_EQ(control<QLabel>("photoSize")->text(), QStringLiteral("900×1200 像素"));
    const auto viewers = [] {
        QList<QDialog*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("photoFull") && w->isVisible())
                found << static_cast<QDialog*>(w);
        return found;
    };
    QTest::mouseClick(control<toolkit::PictureControl>("photo"), Qt::LeftButton);
    ASSERT_EQ(viewers().size(), 1);
    QDialog* viewer = viewers().first();
    EXPECT_TRUE(viewer->windowTitle().contains(QStringLiteral("900×1200 像素")))
        << viewer->windowTitle().toStdString();
    auto* full = viewer->findChild<QLabel*>(QStringLiteral("photoFullImage"));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->pixmap().size(), QSize(900, 1200)); // one pixel of the photo to one of the screen
    QTest::keyClick(viewer, Qt::Key_Escape);
    EXPECT_TRUE(viewers().isEmpty());

    select(without);
    EXPECT_EQ(control<QLabel>("photoSize")->text(), QStringLiteral("无照片"));
    EXPECT_FALSE(control<toolkit::PictureControl>("photo")->HasPicture());
    QTest::mouseClick(control<toolkit::PictureControl>("photo"), Qt::LeftButton);
    EXPECT_TRUE(viewers().isEmpty());

    // Bytes that are no picture are told apart from no photo.
    select(unreadable);
    EXPECT_EQ(control<QLabel>("photoSize")->text(), QStringLiteral("照片无法读取（13 字节）"));
    QTest::mouseClick(control<toolkit::PictureControl>("photo"), Qt::LeftButton);
    EXPECT_TRUE(viewers().isEmpty());
}

} // namespace
