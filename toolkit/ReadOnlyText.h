#pragma once

class QWidget;

namespace toolkit {

// Makes a text box (one line or several) read-only or editable again. A read-only box shows its text,
// which can be selected with the mouse and the keys and copied, and takes no typing: neither keys nor
// an input method's text (a read-only line edit of Qt would still insert an input method's commit,
// and tells input methods that it takes one). Any other widget is left as it is.
void setTextReadOnly(QWidget* box, bool readOnly);

} // namespace toolkit
