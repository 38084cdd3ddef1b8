#include "app/ApplicationPages.h"

#include "app/WindowStyle.h"
#include "toolkit/ControlArray.h"
#include "toolkit/Fonts.h"
#include "toolkit/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <span>

using toolkit::placeTwips;

namespace ApplicationPages {

namespace {

// One captioned field of pages 0 to 3.
struct Field {
    bool list; // a drop-down list (Combo1) rather than a text box (Text1)
    int index;
    const char16_t* tag;
    const char16_t* caption;
    int y;
};

const Field Page0[] = {
    {false, 0, u"姓名", u"姓名：", 2400},         {true, 0, u"性别", u"性别：", 2736},
    {true, 1, u"民族", u"民族：", 3102},          {true, 2, u"婚否", u"婚否：", 3468},
    {true, 3, u"政治面貌", u"政治面貌：", 3834},  {false, 5, u"身份证号码", u"身份证号码：", 4200},
    {false, 6, u"出生日期", u"出生日期：", 4560}, {false, 7, u"手机号码", u"手机号码：", 4920},
    {false, 8, u"EMail", u"E-Mail：", 5280},      {false, 9, u"户口所在地", u"户口所在地：", 5640},
};
const Field Page1[] = {
    {true, 4, u"应聘岗位", u"应聘岗位：", 480},
    {true, 5, u"试卷语言", u"试卷语言：", 840},
};
const Field Page2[] = {
    {false, 11, u"毕业院校", u"毕业院校：", 480},
    {false, 12, u"毕业时间", u"毕业时间：", 840},
    {false, 13, u"毕业证号", u"毕业证号：", 1200},
    {true, 6, u"教育类别", u"教育类别：", 1560},
    {false, 15, u"学历", u"学历：", 1920},
    {false, 16, u"学位", u"学位：", 2280},
    {false, 17, u"专业", u"专业：", 2640},
    {false, 18, u"方向", u"方向：", 3000},
    {false, 19, u"外语水平", u"外语水平：", 3360},
    {false, 20, u"计算机水平", u"计算机水平：", 3720},
    {true, 7, u"蒙语水平", u"蒙语水平：", 4080},
    {false, 22, u"专业技术资格取得时间", u"专业技术资格及取得时间：", 4440},
};
const Field Page3[] = {
    {true, 8, u"所服务基层项目", u"所服务基层项目：", 480},
    {true, 9, u"是否为退役大学生士兵", u"是否为退役大学生士兵：", 840},
    {false, 31, u"执业资格", u"执业资格：", 1200},
    {false, 32, u"工作年限", u"工作年限：", 1560},
    {false, 33, u"爱好特长", u"爱好特长：", 1920},
};

constexpr int FieldX = 2580;
constexpr int FieldWidth = 5535;
constexpr int TextHeight = 285;
constexpr int ListHeight = 300;

// A cell of the page-4 grids: Text1(index) bound to `tag`.
struct Cell {
    int index;
    QString tag;
};

// Columns of the grids: x, width, centred text.
struct GridColumn {
    int x;
    int width;
    bool centred;
};

void bind(QWidget* control, const QString& tag) {
    control->setProperty("Tag", tag);
}

QLineEdit* textBox(QWidget* page, ControlArray& Text1, int index, const QString& tag) {
    auto* box = new QLineEdit(page);
    bind(box, tag);
    Text1.Add(index, box);
    return box;
}

void addFields(QWidget* page, std::span<const Field> fields, ControlArray& Text1, ControlArray& Combo1) {
    for (const Field& f : fields) {
        const QString tag = QString::fromUtf16(f.tag);
        QWidget* control = nullptr;
        int height = TextHeight;
        if (f.list) {
            auto* list = new QComboBox(page);
            list->setEditable(false);
            bind(list, tag);
            Combo1.Add(f.index, list);
            control = list;
            height = ListHeight;
        } else {
            control = textBox(page, Text1, f.index, tag);
        }
        placeTwips(control, FieldX, f.y, FieldWidth, height);

        auto* label = new QLabel(QString::fromUtf16(f.caption), page);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(control);
        placeTwips(label, 60, f.y, FieldX - 60 - 45, height);
    }
}

QLabel* heading(QWidget* page, const QString& text, int x, int y) {
    auto* label = new QLabel(text, page);
    label->setFont(toolkit::songFont(9, true));
    label->move(toolkit::twips(x), toolkit::twips(y));
    label->adjustSize();
    return label;
}

void addGrid(QWidget* page, ControlArray& Text1, const QList<GridColumn>& columns, const int rowsY[5],
             const QList<QList<Cell>>& rows) {
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            const Cell& cell = rows[r][c];
            QLineEdit* box = textBox(page, Text1, cell.index, cell.tag);
            if (columns[c].centred)
                box->setAlignment(Qt::AlignCenter);
            placeTwips(box, columns[c].x, rowsY[r], columns[c].width, TextHeight);
        }
    }
}

void buildHistoryPage(QWidget* page, ControlArray& Text1) {
    const QString period = QStringLiteral("何年何月至何年何月");
    heading(page, period, 630, 435);
    heading(page, QStringLiteral("在何地上学"), 4200, 435);
    heading(page, QStringLiteral("证明人"), 7350, 435);
    const int educationIndices[5][3] = {{40, 35, 43}, {39, 29, 42}, {38, 28, 41}, {37, 27, 25}, {36, 26, 10}};
    QList<QList<Cell>> education;
    for (int r = 0; r < 5; ++r) {
        const QString n = QString::number(r + 1);
        education.append({{educationIndices[r][0], period + u'1' + n},
                          {educationIndices[r][1], QStringLiteral("在何地上学") + n},
                          {educationIndices[r][2], QStringLiteral("证明人1") + n}});
    }
    const int educationY[5] = {720, 1080, 1440, 1800, 2160};
    addGrid(page, Text1, {{540, 1935, true}, {2520, 4335, false}, {6915, 1455, true}}, educationY, education);

    heading(page, period, 630, 2640);
    heading(page, QStringLiteral("在何地工作"), 3630, 2640);
    heading(page, QStringLiteral("担任职务"), 5910, 2640);
    heading(page, QStringLiteral("证明人"), 7350, 2640);
    const int workIndices[5][4] = {
        {53, 48, 58, 63}, {52, 47, 57, 62}, {51, 46, 56, 61}, {50, 45, 55, 60}, {49, 44, 54, 59}};
    QList<QList<Cell>> work;
    for (int r = 0; r < 5; ++r) {
        const QString n = QString::number(r + 1);
        work.append({{workIndices[r][0], period + u'2' + n},
                     {workIndices[r][1], QStringLiteral("在何地工作") + n},
                     {workIndices[r][2], QStringLiteral("担任职务") + n},
                     {workIndices[r][3], QStringLiteral("证明人2") + n}});
    }
    const int workY[5] = {2925, 3285, 3645, 4005, 4365};
    addGrid(page, Text1, {{540, 1935, true}, {2520, 3180, false}, {5760, 1095, true}, {6915, 1455, true}},
            workY, work);

    heading(page, QStringLiteral("奖惩情况："), 630, 4800);
    auto* notes = new QPlainTextEdit(page);
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bind(notes, QStringLiteral("奖惩情况"));
    Text1.Add(34, notes);
    placeTwips(notes, 540, 5040, 8080, 975);
}

} // namespace

void build(QWidget* window, ControlArray& Frame1, ControlArray& Text1, ControlArray& Combo1) {
    for (int i = 0; i < 5; ++i) {
        QFrame* page = WindowStyle::whiteFrame(window);
        placeTwips(page, 50, 0, 8895, 6375);
        Frame1.Add(i, page);
    }
    addFields(Frame1.Item(0), Page0, Text1, Combo1);
    addFields(Frame1.Item(1), Page1, Text1, Combo1);
    addFields(Frame1.Item(2), Page2, Text1, Combo1);
    addFields(Frame1.Item(3), Page3, Text1, Combo1);
    buildHistoryPage(Frame1.Item(4), Text1);
}

} // namespace ApplicationPages
