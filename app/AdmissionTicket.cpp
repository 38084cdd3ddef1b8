#include "app/AdmissionTicket.h"

#include "app/CandidateSql.h"
#include "app/FieldText.h"
#include "app/SignedDecision.h"
#include "app/mDefinition.h"
#include "binding/FormSql.h"
#include "db/DbOper.h"
#include "db/SqlLiteral.h"
#include "registration/TicketPayload.h"
#include "ticket/TicketContent.h"
#include "ticket/TicketTemplate.h"
#include "toolkit/MessageBox.h"

#include <QPushButton>

namespace app::AdmissionTicket {

namespace {

const QString PrintCaption = QStringLiteral("打印准考证");

// The button reads "正在打印..." and is disabled for as long as this lives.
class PrintingState {
public:
    explicit PrintingState(QPushButton* button) : button_(button) {
        if (button_) {
            button_->setText(QStringLiteral("正在打印..."));
            button_->setEnabled(false);
        }
    }
    ~PrintingState() {
        if (button_) {
            button_->setText(PrintCaption);
            button_->setEnabled(true);
        }
    }
    PrintingState(const PrintingState&) = delete;
    PrintingState& operator=(const PrintingState&) = delete;

private:
    QPushButton* button_;
};

} // namespace

namespace {

// Where a ticket's row comes from: the candidate SelectID's row of 考生 joined with his 考场.
QString ticketRows(const QString& SelectID) {
    return QStringLiteral(
               " from 考生 inner join 考场 on 考生.考场编号 = 考场.编号 where 考生.身份证号码 = ") +
           sql::textLiteral(SelectID);
}

} // namespace

QString ticketQuery(const QString& SelectID) {
    return QStringLiteral(
               "select 考生.姓名, 考生.身份证号码, 考生.性别, 考生.民族, 考生.试卷语言, 考生.应聘岗位, "
               "考生.座位号, 考场.考场号, 考场.地点 as 考试地点") +
           ticketRows(SelectID);
}

QString printQuery(const QString& SelectID) {
    return QStringLiteral("select ") + registration::TicketPayload::rowColumns().join(QStringLiteral(", ")) +
           QStringLiteral(", 考场.地点 as 考试地点") + ticketRows(SelectID);
}

void print(ticket::TicketTemplate& ticket, DbOper& db, const QString& SelectID, const QString& ExamDate,
           const QString& ExamTime, const QImage& photo, QPushButton* Command9) {
    ado::RecordsetPtr rs;
    if (!db.Query(printQuery(SelectID), rs, false) || !rs || rs->State() != ado::adStateOpen) {
        toolkit::showNotice(QStringLiteral("暂时无法读取准考证信息,请稍后重试！"));
        return;
    }
    if (rs->Eof()) {
        toolkit::showNotice(QStringLiteral("还没有考场安排,请过一段时间重试！"));
        return;
    }

    // With the department's public key installed, only a signature that verifies over the row as it is
    // now lets the ticket print (the row may have changed since the window opened).
    const SignedDecision decision = SignedDecision::ofRow(rs, ExamDate);
    if (decision.refused()) {
        toolkit::showNotice(QStringLiteral("审核信息校验失败,请联系人事部门！"));
        return;
    }

    const PrintingState printing(Command9);
    ticket::TicketContent content = ticket::TicketContent::fromRow(
        [&rs](const QString& column) { return FieldText(rs, column); }, ExamDate, ExamTime);
    content.code = decision.hasCode() ? decision.code.text() : QString();
    content.photo = photo;
    content.fillTemplate(ticket);

    mDefinition::PrintPictureBox(ticket.Picture6(), ticket.Picture7());

    binding::FormSql& record = binding::FormSql::Instance();
    record.NewRecords(db, QStringLiteral("考生"), CandidateSql::numberIs(SelectID), QString());
    record.AddRecord(QStringLiteral("打印"), QStringLiteral("True"));
    record.QueryUpdate();
}

} // namespace app::AdmissionTicket
