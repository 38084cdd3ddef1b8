#include "toolkit/ReadOnlyText.h"

#include <QEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace toolkit {

namespace {

// Refuses input methods to the read-only box it filters: the box answers that it takes no input
// method's text, and a commit sent all the same is dropped.
class InputMethodRefusal : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::InputMethod)
            return true;
        if (event->type() == QEvent::InputMethodQuery) {
            auto* query = static_cast<QInputMethodQueryEvent*>(event);
            if (query->queries() & Qt::ImEnabled) {
                query->setValue(Qt::ImEnabled, false);
                query->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

constexpr const char* RefusalName = "toolkit.InputMethodRefusal";

} // namespace

void setTextReadOnly(QWidget* box, bool readOnly) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setReadOnly(readOnly);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) {
        lines->setReadOnly(readOnly);
        if (readOnly) // selected with the keys as a read-only line is
            lines->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    } else {
        return;
    }
    QObject* refusal = box->findChild<QObject*>(QString::fromLatin1(RefusalName), Qt::FindDirectChildrenOnly);
    if (readOnly && !refusal) {
        refusal = new InputMethodRefusal(box);
        refusal->setObjectName(QString::fromLatin1(RefusalName));
        box->installEventFilter(refusal);
    } else if (!readOnly) {
        delete refusal; // removes its filter
    }
}

} // namespace toolkit
