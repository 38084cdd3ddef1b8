// Submitting the application: the form, the reset review and the photo into the candidate's row.
#include "app/CandidateSql.h"
#include "app/IdentityNumber.h"
#include "app/frmMain.h"
#include "binding/FormSql.h"
#include "db/DbOper.h"
#include "toolkit/MessageBox.h"

#include <QLineEdit>

void frmMain::submit() {
    setStatus(SaveApplication() ? QStringLiteral("提示：提交成功！") : QStringLiteral("提示：提交失败！"));
}

bool frmMain::SaveApplication() {
    // The form may change the number, but never to one the login window refuses: the candidate could
    // not log in to his row again.
    auto* numberBox = Text1.ItemAs<QLineEdit>(5);
    if (numberBox && !IdentityNumber::LoginAccepts(numberBox->text())) {
        toolkit::showMessage(QStringLiteral("身份证号码应为15位或18位,否则将无法登录,请检查！"),
                             toolkit::MsgIcon::Information, toolkit::MsgButtons::Ok, QStringLiteral("提示"),
                             this);
        numberBox->setFocus();
        return false;
    }

    FormSql& record = FormSql::Instance();
    record.NewRecords(db(), QStringLiteral("考生"), CandidateSql::NumberIs(SelectID),
                      CandidateSql::NumberIsNot(SelectID));
    record.AddRecord_Controls({Text1});
    record.AddRecord_Controls({Combo1});
    record.AddRecord(QStringLiteral("审核"), QStringLiteral("False"));
    record.AddRecord(QStringLiteral("通过"), QStringLiteral("False"));
    record.AddRecord(QStringLiteral("理由"), QString());
    record.AddRecord(QStringLiteral("打印"), QStringLiteral("False"));

    if (record.EqualRecord({QStringLiteral("身份证号码")})) {
        toolkit::showMessage(QStringLiteral("身份证号码重复,请检查！"), toolkit::MsgIcon::Information,
                             toolkit::MsgButtons::Ok, QStringLiteral("提示"), this);
        Text1.Item(5)->setFocus();
        return false;
    }
    if (!record.QueryUpdate())
        return false;

    // The row now carries the number the form holds; the photo and every later action find it by that.
    if (numberBox)
        SelectID = numberBox->text();

    QString file;
    return db().SaveImage(CandidateSql::Select(QStringLiteral("身份证号码,照片"), SelectID),
                          QStringLiteral("照片"), file, Image1, false);
}
