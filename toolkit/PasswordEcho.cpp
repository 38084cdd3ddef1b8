#include "toolkit/PasswordEcho.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace toolkit {

namespace {

// Follows the application's style in everything except the password mask character.
class StarEchoStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void setStarEcho(QLineEdit* box) {
    auto* style = new StarEchoStyle;
    style->setParent(box); // the widget does not own its style; this ties their lifetimes
    box->setStyle(style);
    box->setEchoMode(QLineEdit::Password);
}

} // namespace toolkit
