#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace ticket {

class TicketTemplate;

// What one admission ticket shows, and the template filled with it: the same for the ticket a
// candidate prints and for the tickets the office prints for a room.
struct TicketContent {
    QString name;     // 姓名
    QString id;       // 身份证号码
    QString sex;      // 性别
    QString nation;   // 民族
    QString language; // 试卷语言
    QString post;     // 应聘岗位
    QString place;    // 考场.地点, the exam location
    QString room;     // 考场.考场号
    QString seat;     // 座位号
    QString examDate; // 参数 考试日期, as stored
    QString examTime; // 参数 考试时间
    QImage photo;     // empty: the photo box stays empty
    QString code;     // the signed decision's ticket code for the QR code; empty: no QR code

    // The content of one candidate's row of 考生 joined with his 考场: `column` gives a column's text by
    // its name in the result (empty for Null), 姓名, 身份证号码, 性别, 民族, 试卷语言, 应聘岗位, 座位号,
    // 考场号 and 考试地点 (考场.地点). The photo and the code are the caller's.
    static TicketContent fromRow(const std::function<QString(const QString&)>& column,
                                 const QString& examDate, const QString& examTime);

    // Room and seat, each a whole number with at least two digits, joined: 7 and 3 give "0703". A
    // value that is not a whole number is used as it stands.
    static QString number(const QString& room, const QString& seat);

    // Fills the twelve labels, draws the dot pattern of the ticket number into Picture1 and the QR
    // code into PictureCode, and shows the photo in Image2.
    void fillTemplate(TicketTemplate& ticket) const;
};

} // namespace ticket
