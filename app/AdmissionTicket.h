#pragma once

#include "db/ado/Recordset.h"

#include <QImage>
#include <QString>

class DbOper;
class QPushButton;

namespace ticket {
class TicketTemplate;
}

// Printing the admission ticket (the click on "打印准考证"): the candidate's ticket data from 考生
// joined with 考场, the template filled and printed, and 打印 recorded.
namespace app::AdmissionTicket {

// The query for the ticket data of the candidate SelectID (written as a quote-doubled literal): no row
// while he has no room.
QString ticketQuery(const QString& SelectID);
// The same row with what the department's signature covers (TicketPayload::rowColumns(), the photo
// among them): the one statement of a print, so that the photo is read once.
QString printQuery(const QString& SelectID);

// The whole routine. Tells the candidate when there is no room yet or the data cannot be read (then
// nothing is printed or written); else prints the ticket and sets 打印 even when printing failed.
// Command9 reads "正在打印..." and is disabled while it prints.
// `photo` is the candidate's stored photo (none: a null image).
void print(ticket::TicketTemplate& ticket, DbOper& db, const QString& SelectID, const QString& ExamDate,
           const QString& ExamTime, const QImage& photo, QPushButton* Command9);

} // namespace app::AdmissionTicket
