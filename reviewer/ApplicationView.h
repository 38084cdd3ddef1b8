#pragma once

#include "toolkit/ControlArray.h"

#include <QByteArray>
#include <QWidget>

class QLabel;
class QTabWidget;
namespace office {
struct AuditEntry;
struct CandidateRecord;
} // namespace office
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
    // Adds the last review decision of the candidate shown (from his audit trail) to where his review
    // stands: when, by whom, and what was decided.
    void showLastReview(const office::AuditEntry& review);
    void clear();

private:
    void setValue(QWidget* control, const QString& value);

    QTabWidget* pages_;              // "pages": one tab per page of the form
    toolkit::PictureControl* photo_; // "photo"
    QLabel* decision_;               // "decision"
    // The form's controls, named as the client names them ("Text1(0)"...).
    ControlArray Frame1{QStringLiteral("Frame1")};
    ControlArray Text1{QStringLiteral("Text1")};
    ControlArray Combo1{QStringLiteral("Combo1")};
};
