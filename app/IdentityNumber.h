#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The rules an identity-card number must meet where the candidate types one.
namespace app::IdentityNumber {

// The login window takes a number of exactly 15 or 18 characters, whatever they are; a row whose
// number is anything else can never be logged in to.
bool loginAccepts(const QString& number);

// The number with a lower-case check character x of an 18-character number upper-cased, as the
// standard writes it; any other number unchanged.
QString withUpperCaseCheck(const QString& number);

// Why a new account cannot be made with `number` (a status text of the login window), or an empty
// text when it can: a new number must be a real one (StringUtil::isIdentityCardId). Expects a number
// that loginAccepts, with its check character already upper-cased.
QString newAccountRefusal(const QString& number);

// What a real 18-character number (StringUtil::isIdentityCardId) says of its holder: his date of
// birth (characters 7 to 14) and sex (the 17th character: odd for a man). Nothing for any other number
// or a date that does not exist.
struct Holder {
    QDate birthDate;
    QString sex; // "男" or "女"
};
std::optional<Holder> holderOf(const QString& number);

// The form a date of birth taken from the number is written in: 1985-05-05.
QString dateText(const QDate& date);

} // namespace app::IdentityNumber
