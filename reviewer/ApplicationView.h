#pragma once

#include "toolkit/ControlArray.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QTabWidget;
namespace office {
struct AuditEntry;
class DecidedApplication;
struct CandidateRecord;
struct CandidateWithPhoto;
} // namespace office
namespace toolkit {
class PictureControl;
}

namespace reviewer {

// One candidate's application as he submitted it, read-only: the form's five pages laid out and
// captioned as the client's application window lays them out (Frame1(0..4), Text1, Combo1, each
// control's Tag naming its column), his stored photo large enough to check the face (a click shows it
// at full size), its size in pixels or "无照片", when he submitted, what his application lacks, and
// where the review stands (the previous decision and its reason, room and seat).
class ApplicationView : public QWidget {
    Q_OBJECT
public:
    explicit ApplicationView(QWidget* parent = nullptr);

    // The candidate, with what his application lacks (office::Completeness).
    void showCandidate(const office::CandidateWithPhoto& candidate, const QStringList& missing);
    // Marks the fields changed since his last review decision (`decided`, as it kept the application;
    // nullopt when he has no decision, or one made before it kept one): each changed control is
    // highlighted with the value as decided in its tip, and "changes" names them.
    void showChanges(const std::optional<office::DecidedApplication>& decided,
                     const office::CandidateWithPhoto& now);
    // The fields marked by showChanges, by column (照片 for the photo).
    const QStringList& changedFields() const { return changed_; }
    // The photo at its full size in a window of its own ("photoFull"); nothing without a photo.
    void showFullPhoto();
    // Adds the last review decision of the candidate shown (from his audit trail) to where his review
    // stands: when, by whom, and what was decided.
    void showLastReview(const office::AuditEntry& review);
    void clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setValue(QWidget* control, const QString& value);
    void markChanged(QWidget* control, const QString& decided);
    QList<QWidget*> controlsOf(const QString& column) const;

    QTabWidget* pages_;              // "pages": one tab per page of the form
    toolkit::PictureControl* photo_; // "photo": a click shows it at full size
    QLabel* photoSize_;              // "photoSize": its size in pixels, or "无照片"
    QLabel* submitted_;              // "submitted": when he last submitted
    QLabel* completeness_;           // "completeness": what the application lacks
    QLabel* changes_;                // "changes": what changed since the last decision
    QLabel* decision_;               // "decision"
    // The form's controls, named as the client names them ("Text1(0)"...).
    toolkit::ControlArray Frame1{QStringLiteral("Frame1")};
    toolkit::ControlArray Text1{QStringLiteral("Text1")};
    toolkit::ControlArray Combo1{QStringLiteral("Combo1")};
    QImage fullPhoto_;  // the photo as stored, decoded
    QString candidate_; // "姓名 身份证号码" of the one shown
    QStringList changed_;
};

} // namespace reviewer
