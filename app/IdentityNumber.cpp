/*
 * Checks and normalises identity-card numbers and reads the holder's birth date and sex from them,
 * leaving the full validity test to StringUtil::isIdentityCardId.
 */
#include "app/IdentityNumber.h"

#include "support/StringUtil.h"

#include <algorithm>

namespace app::IdentityNumber {

bool loginAccepts(const QString& number) {
    return number.size() == 18 || number.size() == 15;
}

QString withUpperCaseCheck(const QString& number) {
    if (number.size() == 18 && number.back() == u'x')
        return number.first(17) + u'X';
    return number;
}

QString newAccountRefusal(const QString& number) {
    if (support::StringUtil().isIdentityCardId(number))
        return QString();
    // The check character of an 18-character number is left out, since it may be X.
    const QStringView body = QStringView(number).first(number.size() == 18 ? 17 : number.size());
    const bool digits = std::all_of(body.begin(), body.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits && number.size() == 18)
        return QStringLiteral("提示:身份证号码校验位不正确,请检查后重新输入！");
    return QStringLiteral("提示:身份证号码只能由数字组成(18位号码末位可为X),请检查！");
}

std::optional<Holder> holderOf(const QString& number) {
    if (number.size() != 18 || !support::StringUtil().isIdentityCardId(number))
        return std::nullopt;
    const QDate birth = QDate::fromString(number.mid(6, 8), QStringLiteral("yyyyMMdd"));
    // A date such as 19850230 does not parse, so no holder is returned.
    if (!birth.isValid())
        return std::nullopt;
    // Index 16 is the 17th character: 3 is odd and gives 男, 4 gives 女.
    const bool man = number.at(16).digitValue() % 2 == 1;
    return Holder{birth, man ? QStringLiteral("男") : QStringLiteral("女")};
}

QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace app::IdentityNumber
