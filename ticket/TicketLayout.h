#pragma once

#include "toolkit/Twips.h"

#include <QRect>
#include <array>

// Where things sit on the ticket, in twips (15 twips = 1 pixel) inside the template.
namespace ticket::TicketLayout {

struct LabelPlace {
    int index;       // LabelPrint(index)
    const char* tag; // the datum it receives, as UTF-8
    int y;           // twips
    int width;       // twips
};

constexpr int LabelX = 2520;
// In table order: the rows of the form carry the same captions, top to bottom.
constexpr std::array<LabelPlace, 12> Labels{{
    {0, "准考证号", 3580, 6135},
    {1, "姓名", 4149, 6135},
    {2, "身份证号码", 4718, 6135},
    {3, "性别", 5287, 6135},
    {7, "民族", 5856, 6135},
    {6, "试卷语言", 6425, 8415},
    {5, "应聘岗位", 6994, 8415},
    {4, "考试日期", 7563, 8415},
    {10, "考试时间", 8132, 8415},
    {9, "考试地点", 8701, 8415},
    {8, "考场号", 9270, 8415},
    {11, "座位号", 9840, 8415},
}};
constexpr int PhotoRows = 5; // the photo box lies to the right of the first five rows

// Twips rectangles: x, y, width, height.
constexpr QRect Picture6{0, 8880, 11245, 17000};
constexpr QRect Picture1{5160, 2040, 1200, 1200};
constexpr QRect Image2{8820, 3500, 2140, 2780};
constexpr QRect Picture7{0, 9840, 2295, 255};
// The QR code of the signed decision: in the blank top right of the form, beside the heading and the
// dot pattern, right-aligned with the table and with a quiet zone of white all round. 2400 twips are
// 42.3 mm, so a symbol of up to CodeMaxModules modules prints with modules of at least 0.5 mm.
constexpr QRect Code{8670, 855, 2400, 2400};
constexpr int CodeMaxModules = 84;

inline QRect pixels(const QRect& twips) {
    return toolkit::twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

} // namespace ticket::TicketLayout
