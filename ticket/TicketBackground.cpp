#include "ticket/TicketBackground.h"

#include "platform/ProgramFolder.h"
#include "ticket/TicketLayout.h"
#include "toolkit/Fonts.h"
#include "toolkit/PictureBox.h"

#include <QImageReader>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

namespace ticket::TicketBackground {

namespace {

constexpr int TableLeft = 40;
constexpr int TableRight = 738;
constexpr int CaptionRight = 160; // captions left, values from the labels' x on
constexpr int PhotoLeft = 580;    // photo box column, beside the first five rows
constexpr int RowHeight = 38;
constexpr int LabelToRowTop = 9; // a label's top sits this far below its row's top

QFont songFont(int pixels, bool bold = false) {
    QFont font = toolkit::songFont(9, bold);
    font.setPixelSize(pixels);
    return font;
}

int rowTop(int row) {
    return toolkit::twips(TicketLayout::Labels[size_t(row)].y) - LabelToRowTop;
}

void paintHeading(QPainter& painter) {
    painter.setFont(songFont(22));
    painter.drawText(QRect(0, 34, Size.width(), 30), Qt::AlignCenter, QStringLiteral("公开招聘工作人员考试"));
    painter.setFont(songFont(40, true));
    painter.drawText(QRect(0, 70, Size.width(), 50), Qt::AlignCenter, QStringLiteral("准 考 证"));
    // The space between heading and table is left blank: the dot pattern goes there.
}

void paintTable(QPainter& painter) {
    const int rows = int(TicketLayout::Labels.size());
    const int top = rowTop(0);
    const int bottom = rowTop(rows - 1) + RowHeight;
    const int photoBottom = rowTop(TicketLayout::PhotoRows);

    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(QRect(TableLeft, top, TableRight - TableLeft, bottom - top));
    painter.setPen(QPen(Qt::black, 1));
    for (int row = 1; row < rows; ++row) {
        const int right = row < TicketLayout::PhotoRows ? PhotoLeft : TableRight;
        painter.drawLine(TableLeft, rowTop(row), right, rowTop(row));
    }
    painter.drawLine(CaptionRight, top, CaptionRight, bottom);
    painter.drawLine(PhotoLeft, top, PhotoLeft, photoBottom);

    painter.setFont(songFont(17, true));
    for (int row = 0; row < rows; ++row) {
        const QRect cell(TableLeft, rowTop(row), CaptionRight - TableLeft, RowHeight);
        painter.drawText(cell, Qt::AlignCenter, QString::fromUtf8(TicketLayout::Labels[size_t(row)].tag));
    }
}

// The rules' text, and the distance of its lines: more than the face's own line spacing, which a
// printer's rendering of the face does not keep apart from the line above.
constexpr int RuleFontPixels = 15;
constexpr int RuleLineHeight = 19;

// Draws `text` wrapped to the width of `box` from its top, each line on its own at RuleLineHeight
// below the one before, so that no renderer lays the wrapped lines out closer again. Returns the
// height the lines took.
int drawWrapped(QPainter& painter, const QString& text, const QRect& box) {
    QTextLayout layout(text, painter.font(), painter.device());
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(box.left(), box.top() + int(i) * RuleLineHeight, box.width(), RuleLineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    return int(lines.size()) * RuleLineHeight;
}

void paintRules(QPainter& painter) {
    static const char* const rules[] = {
        "考生须凭本准考证和本人有效居民身份证参加考试，两证缺一不得入场。",
        "考生应于开考前30分钟到达考点，凭证进入考场，对号入座，并将准考证和身份证放在桌面右上角，以备查验。",
        "开考30分钟后，迟到考生不得进入考场；开考后60分钟内不得交卷离场。",
        "严禁携带手机、智能手表等电子通讯设备及书籍、资料进入考场；已带入的须关机后放在指定位置。",
        "答题须用黑色字迹的钢笔、签字笔或圆珠笔，在答题纸的指定位置填写姓名和准考证号。",
        "考生应自觉遵守考场纪律，服从监考人员管理；违纪违规者按有关规定处理。",
        "考试结束信号发出后，考生应立即停止答题，待监考人员收齐试卷后方可离开考场。",
        "请妥善保管本准考证，后续资格复审、面试等环节仍需查验。",
    };
    int y = rowTop(int(TicketLayout::Labels.size()) - 1) + RowHeight + 30;
    painter.setFont(songFont(20, true));
    painter.drawText(QRect(TableLeft, y, TableRight - TableLeft, 28), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("考生须知"));
    y += 38;
    painter.setFont(songFont(RuleFontPixels));
    int number = 1;
    for (const char* rule : rules) {
        const QString text = QStringLiteral("%1. ").arg(number++) + QString::fromUtf8(rule);
        y += drawWrapped(painter, text, QRect(TableLeft + 10, y, TableRight - TableLeft - 10, 0)) + 6;
    }
}

void paintFooter(QPainter& painter) {
    constexpr int y = 1010;
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(TableLeft, y, TableRight, y);
    painter.setFont(songFont(14));
    painter.drawText(QRect(TableLeft, y + 8, TableRight - TableLeft, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("本准考证与身份证同时使用方为有效，复印、涂改无效。"));
    painter.drawText(QRect(TableLeft, y + 8, TableRight - TableLeft, 22), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("招聘考试工作办公室 制"));
}

} // namespace

void paint(QPainter& painter) {
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), Size), Qt::white);
    painter.setPen(Qt::black);
    paintHeading(painter);
    paintTable(painter);
    paintRules(painter);
    paintFooter(painter);
    painter.restore();
}

QPicture drawn() {
    QPicture picture;
    picture.setBoundingRect(QRect(QPoint(0, 0), Size));
    QPainter painter(&picture);
    paint(painter);
    return picture;
}

QPicture load() {
    QImageReader reader(platform::programPath(QStringLiteral("Model/Ticket.jpg")));
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return image.isNull() ? drawn() : toolkit::PictureBox::Recording(image);
}

} // namespace ticket::TicketBackground
