// What the identity number says of its holder, in the form: an empty 出生日期 and 性别 are filled from
// a real 18-character number, and values that differ from it are marked and asked about once.
#include "app/FieldMarks.h"
#include "app/IdentityNumber.h"
#include "app/frmMain.h"
#include "support/FieldRule.h"
#include "toolkit/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace app {

namespace {

const QString Mismatch = QStringLiteral("与身份证号码不符");

} // namespace

void frmMain::watchIdentityFields() {
    auto* number = Text1.ItemAs<QLineEdit>(5);
    auto* birth = Text1.ItemAs<QLineEdit>(6);
    auto* sex = Combo1.ItemAs<QComboBox>(0);
    if (!number || !birth || !sex)
        return;
    // While submitting is closed the fields only show the application: nothing to fill or mark.
    connect(number, &QLineEdit::editingFinished, this, [this] {
        if (Command6->isEnabled()) {
            fillFromIdentity();
            markIdentityMismatches(true);
        }
    });
    connect(birth, &QLineEdit::editingFinished, this, [this] {
        if (Command6->isEnabled())
            markIdentityMismatches(true);
    });
    connect(sex, &QComboBox::currentTextChanged, this, [this] {
        if (Command6->isEnabled())
            markIdentityMismatches(true);
    });
}

void frmMain::fillFromIdentity() {
    auto* number = Text1.ItemAs<QLineEdit>(5);
    auto* birth = Text1.ItemAs<QLineEdit>(6);
    auto* sex = Combo1.ItemAs<QComboBox>(0);
    if (!number || !birth || !sex || birth->isReadOnly())
        return;
    const std::optional<IdentityNumber::Holder> holder = IdentityNumber::holderOf(number->text());
    if (!holder)
        return;
    if (birth->text().trimmed().isEmpty())
        birth->setText(IdentityNumber::dateText(holder->birthDate));
    if (sex->currentText().isEmpty())
        if (const int entry = sex->findText(holder->sex, Qt::MatchExactly); entry >= 0)
            sex->setCurrentIndex(entry);
}

QStringList frmMain::markIdentityMismatches(bool tell) {
    auto* number = Text1.ItemAs<QLineEdit>(5);
    auto* birth = Text1.ItemAs<QLineEdit>(6);
    auto* sex = Combo1.ItemAs<QComboBox>(0);
    if (!number || !birth || !sex)
        return {};
    const std::optional<IdentityNumber::Holder> holder = IdentityNumber::holderOf(number->text());
    // A date written in a form that cannot be read is the date rule's to tell, not a mismatch.
    const QDate written = support::FieldRule::readDate(birth->text());
    const bool birthDiffers = holder && written.isValid() && written != holder->birthDate;
    const bool sexDiffers = holder && !sex->currentText().isEmpty() && sex->currentText() != holder->sex;

    QStringList differing;
    for (const auto& [field, differs, name] :
         {std::tuple<QWidget*, bool, QString>{birth, birthDiffers, QStringLiteral("出生日期")},
          {sex, sexDiffers, QStringLiteral("性别")}}) {
        if (differs)
            differing << name;
        FieldMarks::mark(field, FieldMarks::Kind::Identity, differs ? Mismatch : QString());
    }
    if (tell && !differing.isEmpty())
        setStatus({QStringLiteral("提示:") + differing.join(u'、') + Mismatch + u'！', false});
    return differing;
}

bool frmMain::confirmIdentityMismatches() {
    const QStringList differing = markIdentityMismatches(false);
    if (differing.isEmpty())
        return true;
    // Asked once for the values he confirmed; asked again when he changes them.
    const QStringList values = {Text1.ItemAs<QLineEdit>(5)->text(), Text1.ItemAs<QLineEdit>(6)->text(),
                                Combo1.ItemAs<QComboBox>(0)->currentText()};
    if (values == confirmedMismatch_)
        return true;
    const QString question = differing.join(u'、') + Mismatch + QStringLiteral(",确定提交吗？");
    if (toolkit::showMessage(question, toolkit::MsgIcon::Question, toolkit::MsgButtons::YesNoDefaultNo,
                             QStringLiteral("提示"), this) != toolkit::MsgAnswer::Yes)
        return false;
    confirmedMismatch_ = values;
    return true;
}

bool frmMain::confirmMovedNumber() {
    auto* number = Text1.ItemAs<QLineEdit>(5);
    if (!number || number->text() == SelectID)
        return true;
    const QString question =
        QStringLiteral("身份证号码已改为%1,以后须用新号码登录。确定提交吗？").arg(number->text());
    return toolkit::showMessage(question, toolkit::MsgIcon::Question, toolkit::MsgButtons::YesNoDefaultNo,
                                QStringLiteral("提示"), this) == toolkit::MsgAnswer::Yes;
}

} // namespace app
