#pragma once

#include "binding/ControlArray.h"

#include <QByteArray>
#include <QWidget>

class QLabel;
class QTabWidget;
namespace office {
struct CandidateRecord;
}
namespace toolkit {
class PictureControl;
}

// One candidate's application as he submitted it, read-only: the form's five pages laid out and
// captioned as the client's application window lays them out (Frame1(0..4), Text1, Combo1, each
// control's Tag naming its column), his stored photo large enough to check the face, and where the
// review stands (the previous decision and its reason, room and seat).
class ApplicationView : public QWidget {
    Q_OBJECT
public:
    explicit ApplicationView(QWidget* parent = nullptr);

    void showCandidate(const office::CandidateRecord& record, const QByteArray& photo);
    void clear();

    QTabWidget* pages;              // "pages": one tab per page of the form
    toolkit::PictureControl* photo; // "photo"
    QLabel* decision;               // "decision"
    ControlArray Frame1{QStringLiteral("Frame1")};
    ControlArray Text1{QStringLiteral("Text1")};
    ControlArray Combo1{QStringLiteral("Combo1")};

private:
    void setValue(QWidget* control, const QString& value);
};
