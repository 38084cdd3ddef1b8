// Submitting the application: the form, the reset review and the photo into the candidate's row, in
// one transaction, so that a failed submission leaves the stored application as it was.
#include "app/CandidateSql.h"
#include "app/IdentityNumber.h"
#include "app/frmMain.h"
#include "binding/FormSql.h"
#include "db/DbOper.h"
#include "db/Transaction.h"
#include "toolkit/MessageBox.h"
#include "toolkit/PictureControl.h"

#include <QLineEdit>

namespace app {

void frmMain::submit() {
    const Saved saved = save();
    if (saved == Saved::Refused) {
        setStatus({QStringLiteral("提示:报名信息有%1处不符合要求,尚未提交！").arg(refusedProblems_), false});
        return;
    }
    if (saved == Saved::Cancelled) { // he kept the form to look at it again: nothing was tried
        setStatus({QStringLiteral("提示:报名信息尚未提交,请检查后再提交！"), false});
        return;
    }
    const bool stored = saved == Saved::Stored;
    // The result stays in the status line until the window opens again.
    standing_ = {stored ? QStringLiteral("提示：提交成功！") : QStringLiteral("提示：提交失败！"), stored};
    setStatus(standing_);
    if (stored)
        submittedState_ = formState();
}

bool frmMain::SaveApplication() {
    return save() == Saved::Stored;
}

frmMain::Saved frmMain::save() {
    if (!checkRules())
        return Saved::Refused;
    // The form may change the number, but never to one the login window refuses: the candidate could
    // not log in to his row again.
    auto* numberBox = Text1.ItemAs<QLineEdit>(5);
    if (numberBox && !IdentityNumber::loginAccepts(numberBox->text())) {
        toolkit::showNotice(QStringLiteral("身份证号码应为15位或18位,否则将无法登录,请检查！"), this);
        numberBox->setFocus();
        return Saved::Failed;
    }
    if (!confirmIdentityMismatches() || !confirmMovedNumber())
        return Saved::Cancelled;

    binding::FormSql& record = binding::FormSql::Instance();
    record.NewRecords(db(), QStringLiteral("考生"), CandidateSql::numberIs(SelectID),
                      CandidateSql::numberIsNot(SelectID));
    record.AddRecord_Controls({Text1});
    record.AddRecord_Controls({Combo1});
    record.AddRecord(QStringLiteral("审核"), QStringLiteral("False"));
    record.AddRecord(QStringLiteral("通过"), QStringLiteral("False"));
    record.AddRecord(QStringLiteral("理由"), QString());
    record.AddRecord(QStringLiteral("打印"), QStringLiteral("False"));

    // Every failure below shows its cause (the database layer's box or a notice) and rolls back all
    // that the submission wrote.
    db::Transaction transaction(db(), true);
    if (!transaction.begun())
        return Saved::Failed;

    if (record.EqualRecord({QStringLiteral("身份证号码")})) {
        // Whose number it is, or whether anyone's, is not the candidate's to learn from the form.
        toolkit::showNotice(QStringLiteral("该身份证号码不能使用,请检查！"), this);
        Text1.Item(5)->setFocus();
        return Saved::Failed;
    }
    qint64 changed = 0;
    if (!record.QueryUpdate(&changed))
        return Saved::Failed;
    if (changed == 0) {
        toolkit::showNotice(
            QStringLiteral("您的报名信息已不在数据库中(可能已被人事部门删除),本次提交没有保存,"
                           "请联系人事部门！"),
            this);
        return Saved::Failed;
    }

    // The row now carries the number the form holds; the photo and every later action find it by that.
    const QString number = numberBox ? numberBox->text() : SelectID;
    QString file;
    if (!db().SaveImage(CandidateSql::select(QStringLiteral("身份证号码,照片"), number),
                        QStringLiteral("照片"), file, Image1, true))
        return Saved::Failed;
    if (!transaction.commit(true))
        return Saved::Failed;
    SelectID = number;
    if (Image1->HasPicture()) // a submission without a picture keeps the stored one
        storedPhoto_ = Image1->Picture();
    return Saved::Stored;
}

} // namespace app
