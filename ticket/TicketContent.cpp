#include "ticket/TicketContent.h"

#include "ticket/Md5Pattern.h"
#include "ticket/TicketTemplate.h"
#include "toolkit/PictureControl.h"

namespace ticket {

namespace {

QString twoDigits(const QString& number) {
    bool whole = false;
    const qlonglong value = number.trimmed().toLongLong(&whole);
    if (!whole)
        return number;
    const QString digits = QStringLiteral("%1").arg(qAbs(value), 2, 10, QLatin1Char('0'));
    return value < 0 ? u'-' + digits : digits;
}

void setLabel(const TicketTemplate& ticket, const QString& tag, const QString& text) {
    if (TicketLabel* label = ticket.FindPrintLabel(tag))
        label->setCaption(text);
}

} // namespace

TicketContent TicketContent::fromRow(const std::function<QString(const QString&)>& column,
                                     const QString& examDate, const QString& examTime) {
    TicketContent content;
    content.name = column(QStringLiteral("姓名"));
    content.id = column(QStringLiteral("身份证号码"));
    content.sex = column(QStringLiteral("性别"));
    content.nation = column(QStringLiteral("民族"));
    content.language = column(QStringLiteral("试卷语言"));
    content.post = column(QStringLiteral("应聘岗位"));
    content.place = column(QStringLiteral("考试地点"));
    content.room = column(QStringLiteral("考场号"));
    content.seat = column(QStringLiteral("座位号"));
    content.examDate = examDate;
    content.examTime = examTime;
    return content;
}

QString TicketContent::number(const QString& room, const QString& seat) {
    return twoDigits(room) + twoDigits(seat);
}

void TicketContent::fillTemplate(TicketTemplate& ticket) const {
    const QString ticketNumber = number(room, seat);
    setLabel(ticket, QStringLiteral("姓名"), name);
    setLabel(ticket, QStringLiteral("身份证号码"), id);
    setLabel(ticket, QStringLiteral("性别"), sex);
    setLabel(ticket, QStringLiteral("民族"), nation);
    setLabel(ticket, QStringLiteral("试卷语言"), language);
    setLabel(ticket, QStringLiteral("应聘岗位"), post);
    setLabel(ticket, QStringLiteral("考试地点"), place);
    setLabel(ticket, QStringLiteral("座位号"), seat + QStringLiteral("号座位"));
    setLabel(ticket, QStringLiteral("准考证号"), ticketNumber);
    setLabel(ticket, QStringLiteral("考场号"), room + QStringLiteral("号考场"));
    setLabel(ticket, QStringLiteral("考试日期"), examDate);
    setLabel(ticket, QStringLiteral("考试时间"), examTime);

    Md5Pattern().Encode(ticket.Picture1(), ticketNumber);
    ticket.setCode(code);
    if (photo.width() > 0 && photo.height() > 0)
        ticket.Image2()->setPicture(photo);
    else
        ticket.Image2()->ClearPicture();
}

} // namespace ticket
