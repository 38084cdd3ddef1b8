/*
 * Creates the five page frames of the application form and fills them with bound inputs, captions
 * and headings. build makes the frames first, then lays out pages 0 to 3 from the Place tables
 * through addFields and page 4 through buildHistoryPage. Inputs take their columns one after
 * another from the form's field list for their page, keep the column in their Tag property and
 * join Text1 or Combo1 under a fixed index. Nothing but position ties a control to its column, so
 * the layout here and the order of that field list must change together.
 */
#include "app/ApplicationPages.h"

#include "app/WindowStyle.h"
#include "registration/ApplicationForm.h"
#include "toolkit/ControlArray.h"
#include "toolkit/Fonts.h"
#include "toolkit/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstddef>
#include <span>

using toolkit::placeTwips;

namespace app::ApplicationPages {

namespace {

// Where one field of pages 0 to 3 sits, in the form's order of the page's fields (their columns
// and captions are the registration form's): a drop-down list (Combo1) or a text box (Text1), its
// index in that group, and its top in twips.
struct Place {
    bool list;
    int index;
    int y;
};

// Paired by position with the fields of page 0: the third entry, {true, 1, 3102}, puts the third
// field into Combo1(1). An entry added or moved here alone shifts the columns of those after it.
// Indices may have gaps but must stay unique across the pages, which share Text1 and Combo1.
const Place Page0[] = {
    {false, 0, 2400}, {true, 0, 2736},  {true, 1, 3102},  {true, 2, 3468},  {true, 3, 3834},
    {false, 5, 4200}, {false, 6, 4560}, {false, 7, 4920}, {false, 8, 5280}, {false, 9, 5640},
};
const Place Page1[] = {{true, 4, 480}, {true, 5, 840}};
const Place Page2[] = {
    {false, 11, 480},  {false, 12, 840},  {false, 13, 1200}, {true, 6, 1560},
    {false, 15, 1920}, {false, 16, 2280}, {false, 17, 2640}, {false, 18, 3000},
    {false, 19, 3360}, {false, 20, 3720}, {true, 7, 4080},   {false, 22, 4440},
};
const Place Page3[] = {
    {true, 8, 480}, {true, 9, 840}, {false, 31, 1200}, {false, 32, 1560}, {false, 33, 1920},
};

constexpr int FieldX = 2580;
constexpr int FieldWidth = 5535;
constexpr int TextHeight = 285;
constexpr int ListHeight = 300;

// Columns of the grids: x, width, centred text.
struct GridColumn {
    int x;
    int width;
    bool centred;
};

// The fields of one page, handed out in the form's order. Past the last one it hands out a field
// without a column, which binds nothing.
class PageFields {
public:
    explicit PageFields(int page) : fields_(registration::applicationFields(page)) {}
    registration::ApplicationField next() { return fields_.value(next_++); }

private:
    QList<registration::ApplicationField> fields_;
    qsizetype next_ = 0;
};

void bind(QWidget* control, const QString& tag) {
    control->setProperty("Tag", tag);
}

QLineEdit* textBox(QWidget* page, toolkit::ControlArray& Text1, int index, const QString& tag) {
    auto* box = new QLineEdit(page);
    bind(box, tag);
    Text1.Add(index, box);
    return box;
}

void addFields(QWidget* page, int number, std::span<const Place> places, toolkit::ControlArray& Text1,
               toolkit::ControlArray& Combo1) {
    PageFields fields(number);
    // Controls are created in field order because Qt's default Tab order follows creation order.
    for (const Place& place : places) {
        const registration::ApplicationField field = fields.next();
        QWidget* control = nullptr;
        int height = TextHeight;
        if (place.list) {
            auto* list = new QComboBox(page);
            list->setEditable(false);
            bind(list, field.column);
            Combo1.Add(place.index, list);
            control = list;
            height = ListHeight;
        } else {
            control = textBox(page, Text1, place.index, field.column);
        }
        placeTwips(control, FieldX, place.y, FieldWidth, height);

        auto* label = new QLabel(field.caption, page);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(control);
        // The caption runs from 60 to 2535, which leaves 45 twips before the field at 2580.
        placeTwips(label, 60, place.y, FieldX - 60 - 45, height);
    }
}

QLabel* heading(QWidget* page, const QString& text, int x, int y) {
    auto* label = new QLabel(text, page);
    label->setFont(toolkit::songFont(9, true));
    label->move(toolkit::twips(x), toolkit::twips(y));
    label->adjustSize();
    return label;
}

// A grid of five rows, its cells Text1(indices[row][column]) bound to the page's next fields, row
// by row.
template <std::size_t Columns>
void addGrid(QWidget* page, toolkit::ControlArray& Text1, PageFields& fields,
             const GridColumn (&columns)[Columns], const int (&rowsY)[5], const int (&indices)[5][Columns]) {
    // Row by row, to match the field order and to let Tab move across a row before going down. In
    // the education grid the first three fields become Text1(40), Text1(35) and Text1(43), side by
    // side at y = 720.
    for (int r = 0; r < 5; ++r) {
        for (std::size_t c = 0; c < Columns; ++c) {
            QLineEdit* box = textBox(page, Text1, indices[r][c], fields.next().column);
            if (columns[c].centred)
                box->setAlignment(Qt::AlignCenter);
            placeTwips(box, columns[c].x, rowsY[r], columns[c].width, TextHeight);
        }
    }
}

void buildHistoryPage(QWidget* page, toolkit::ControlArray& Text1) {
    // One cursor serves the whole page, so the calls below must keep their order: the education
    // grid takes fields 1 to 15 (5 x 3), the work grid 16 to 35 (5 x 4), and the awards box the
    // next one.
    PageFields fields(4);
    const QString period = QStringLiteral("何年何月至何年何月");
    heading(page, period, 630, 435);
    heading(page, QStringLiteral("在何地上学"), 4200, 435);
    heading(page, QStringLiteral("证明人"), 7350, 435);
    const GridColumn educationColumns[] = {{540, 1935, true}, {2520, 4335, false}, {6915, 1455, true}};
    const int educationY[5] = {720, 1080, 1440, 1800, 2160};
    const int educationIndices[5][3] = {{40, 35, 43}, {39, 29, 42}, {38, 28, 41}, {37, 27, 25}, {36, 26, 10}};
    addGrid(page, Text1, fields, educationColumns, educationY, educationIndices);

    heading(page, period, 630, 2640);
    heading(page, QStringLiteral("在何地工作"), 3630, 2640);
    heading(page, QStringLiteral("担任职务"), 5910, 2640);
    heading(page, QStringLiteral("证明人"), 7350, 2640);
    const GridColumn workColumns[] = {
        {540, 1935, true}, {2520, 3180, false}, {5760, 1095, true}, {6915, 1455, true}};
    const int workY[5] = {2925, 3285, 3645, 4005, 4365};
    const int workIndices[5][4] = {
        {53, 48, 58, 63}, {52, 47, 57, 62}, {51, 46, 56, 61}, {50, 45, 55, 60}, {49, 44, 54, 59}};
    addGrid(page, Text1, fields, workColumns, workY, workIndices);

    const registration::ApplicationField awards = fields.next();
    heading(page, awards.caption, 630, 4800);
    auto* notes = new QPlainTextEdit(page);
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bind(notes, awards.column);
    // Text1(34) is a QPlainTextEdit while the other members added here are QLineEdits, so code
    // that walks Text1 must not cast blindly.
    Text1.Add(34, notes);
    placeTwips(notes, 540, 5040, 8080, 975);
}

} // namespace

void build(QWidget* window, toolkit::ControlArray& Frame1, toolkit::ControlArray& Text1,
           toolkit::ControlArray& Combo1) {
    // The frames must exist before the fields, which are created as their children. They share one
    // rectangle, and no page is picked for display here.
    for (int i = 0; i < 5; ++i) {
        QFrame* page = WindowStyle::whiteFrame(window);
        placeTwips(page, 50, 0, 8895, 6375);
        Frame1.Add(i, page);
    }
    addFields(Frame1.Item(0), 0, Page0, Text1, Combo1);
    addFields(Frame1.Item(1), 1, Page1, Text1, Combo1);
    addFields(Frame1.Item(2), 2, Page2, Text1, Combo1);
    addFields(Frame1.Item(3), 3, Page3, Text1, Combo1);
    buildHistoryPage(Frame1.Item(4), Text1);
}

} // namespace app::ApplicationPages
