// The control binding of FormSql: real widgets (offscreen) filled from a real SQLite row, cleared,
// and gathered into the pending record.
#include "binding/FormSql.h"
#include "tests/binding/BindingDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <memory>

namespace {

template <typename T> T* tagged(QWidget* parent, const QString& tag) {
    auto* control = new T(parent);
    control->setProperty("Tag", tag);
    return control;
}

QComboBox* listOnly(QWidget* parent, const QString& tag, const QStringList& entries) {
    auto* box = tagged<QComboBox>(parent, tag);
    box->addItems(entries);
    return box;
}

} // namespace

class ControlBinding : public BindingDatabase {
protected:
    void SetUp() override {
        BindingDatabase::SetUp();
        ASSERT_TRUE(
            fixture.addCandidate(QStringLiteral("A"), {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                                       {QStringLiteral("性别"), QStringLiteral("女")},
                                                       {QStringLiteral("民族"), QStringLiteral("火星族")},
                                                       {QStringLiteral("奖惩情况"), QStringLiteral("一\n二")},
                                                       {QStringLiteral("审核"), true}}));
    }

    ado::RecordsetPtr row(const QString& id) {
        return db.QueryR(QStringLiteral("select * from 考生 where 身份证号码='%1'").arg(id), false);
    }

    binding::FormSql& form = binding::FormSql::Instance();
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* name = tagged<QLineEdit>(window.get(), QStringLiteral("姓名"));
    QLineEdit* stray = tagged<QLineEdit>(window.get(), QStringLiteral("没有的列"));
    QLineEdit* reviewed = tagged<QLineEdit>(window.get(), QStringLiteral("审核"));
    QLineEdit* degree = tagged<QLineEdit>(window.get(), QStringLiteral("学位")); // Null in the row
    QPlainTextEdit* note = tagged<QPlainTextEdit>(window.get(), QStringLiteral("奖惩情况"));
    QComboBox* sex =
        listOnly(window.get(), QStringLiteral("性别"), {QStringLiteral("男"), QStringLiteral("女")});
    QComboBox* nation =
        listOnly(window.get(), QStringLiteral("民族"), {QStringLiteral("汉族"), QStringLiteral("蒙古族")});
    QComboBox* marriage =
        listOnly(window.get(), QStringLiteral("婚否"), {QStringLiteral("未婚"), QStringLiteral("已婚")});
    QLabel* label = tagged<QLabel>(window.get(), QStringLiteral("姓名"));
};

TEST_F(ControlBinding, FillsControlsFromTheCurrentRow) {
    toolkit::ControlArray texts(QStringLiteral("Text1"));
    texts.Add(0, stray); // a Tag that names no column comes first: the walk goes on after it
    texts.Add(5, name);
    texts.Add(7, reviewed);
    texts.Add(9, degree);
    texts.Add(11, label);
    toolkit::ControlArray combos(QStringLiteral("Combo1"));
    combos.Add(0, sex);
    combos.Add(1, nation);
    combos.Add(2, marriage);
    stray->setText(QStringLiteral("kept"));
    degree->setText(QStringLiteral("old"));
    label->setText(QStringLiteral("label"));
    nation->setCurrentIndex(1);   // a value the list does not hold is added and shown
    marriage->setCurrentIndex(1); // a Null clears it too

    form.SetControlsValue(row(QStringLiteral("A")), {texts, note, combos});

    EXPECT_EQ(stray->text(), QStringLiteral("kept"));
    EXPECT_EQ(name->text(), QStringLiteral("张三"));
    EXPECT_EQ(reviewed->text(), QStringLiteral("True"));
    EXPECT_EQ(degree->text(), QString());
    EXPECT_EQ(label->text(), QStringLiteral("label"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("一\n二"));
    EXPECT_EQ(sex->currentText(), QStringLiteral("女"));
    EXPECT_EQ(nation->currentIndex(), nation->count() - 1);
    EXPECT_EQ(nation->currentText(), QStringLiteral("火星族"));
    EXPECT_EQ(marriage->currentIndex(), -1);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ControlBinding, NoCurrentRowEmptiesAndNoRecordsetKeeps) {
    name->setText(QStringLiteral("old"));
    sex->setCurrentIndex(0);
    auto* editable = tagged<QComboBox>(window.get(), QStringLiteral("政治面貌"));
    editable->setEditable(true);
    editable->setEditText(QStringLiteral("old"));

    form.SetControlsValue(nullptr, {name, sex, editable});
    EXPECT_EQ(name->text(), QStringLiteral("old"));
    EXPECT_EQ(sex->currentIndex(), 0);
    EXPECT_EQ(editable->currentText(), QStringLiteral("old"));

    form.SetControlsValue(row(QStringLiteral("nobody")), {name, sex, editable});
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(sex->currentIndex(), -1);
    EXPECT_EQ(editable->currentText(), QString());
}

TEST_F(ControlBinding, ClearEmptiesTextsAndSelections) {
    toolkit::ControlArray group(QStringLiteral("G"));
    group.Add(0, name);
    group.Add(1, sex);
    group.Add(2, label);
    name->setText(QStringLiteral("x"));
    note->setPlainText(QStringLiteral("y"));
    sex->setCurrentIndex(1);
    label->setText(QStringLiteral("label"));
    form.ClearControlsValue({group, note, toolkit::ControlArray()});
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(note->toPlainText(), QString());
    EXPECT_EQ(sex->currentIndex(), -1);
    EXPECT_EQ(label->text(), QStringLiteral("label"));
}

TEST_F(ControlBinding, GathersTextBoxesAndListsIntoTheRecordInWalkOrder) {
    toolkit::ControlArray group(QStringLiteral("Text1"));
    auto* first = tagged<QLineEdit>(window.get(), QStringLiteral("学历"));
    auto* untagged = new QLineEdit(window.get());
    group.Add(3, note);
    group.Add(1, first);
    group.Add(2, label);
    group.Add(8, untagged);
    first->setText(QStringLiteral("本科"));
    note->setPlainText(QStringLiteral("甲\n乙"));
    untagged->setText(QStringLiteral("u"));
    name->setText(QStringLiteral("张三"));
    sex->setCurrentIndex(-1);
    nation->setCurrentIndex(1);

    form.NewRecords(db, QStringLiteral("考生"), QString(), QString());
    form.AddRecord_Controls({name, group, sex, nation, label});

    EXPECT_EQ(form.Fields(),
              (QStringList{QStringLiteral("姓名"), QStringLiteral("学历"), QStringLiteral("奖惩情况"),
                           QString(), QStringLiteral("性别"), QStringLiteral("民族")}));
    EXPECT_EQ(form.Values(),
              // A line typed into a box that was given no text ends with CR LF, as the system's text.
              (QStringList{QStringLiteral("张三"), QStringLiteral("本科"), QStringLiteral("甲\r\n乙"),
                           QStringLiteral("u"), QString(), QStringLiteral("蒙古族")}));
    EXPECT_EQ(form.UpperIndex(), 5);
}
