#pragma once

#include <QImage>
#include <QPicture>
#include <QString>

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

    // Room and seat, each a whole number with at least two digits, joined: 7 and 3 give "0703". A
    // value that is not a whole number is used as it stands.
    static QString number(const QString& room, const QString& seat);

    // Fills the twelve labels, draws the dot pattern of the ticket number into Picture1 and the QR
    // code into PictureCode, and shows the photo in Image2.
    void fillTemplate(TicketTemplate& ticket) const;
};

class QWidget;

// A vector recording of `page` with everything on it (its background, labels and child pictures),
// as the ticket's page (Picture6) goes to the printer: text stays text and pictures keep their own
// resolution.
QPicture recordPage(QWidget* page);

class QPainter;

// Draws the stretched pictures of `page` (the photo) over their places at the resolution of the
// painter's device: the recording holds them at the screen's resolution only. A page goes to paper as
// its recording followed by this.
void paintPicturesAtPaperResolution(QPainter& painter, QWidget* page);
