#pragma once

#include "office/DecisionSigner.h"
#include "office/RoomTickets.h"
#include "office/ShownApplication.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;
namespace office {
class Database;
}

namespace reviewer {

class ApplicationView;
class AuditPanel;
class CandidateListPanel;
class DecisionPanel;
class DoorPanel;
class ExamPanel;
class ReviewMenuBar;
class RoomsPanel;

// The reviewer's window over the office's connection: the candidates' list on the left; on the
// right the selected candidate's application with the decision, the rooms and seats, the exam and
// the candidate's audit trail; the list exports as CSV, and tickets print. Everything it changes goes
// through office/, which writes the audit rows. With the department's key (QINGLAN_OFFICE_KEY, or a
// file chosen in the window) a pass and each new seat are signed. A decision is made on what the
// application view shows (office::ShownApplication, from the same read of the row): when the row has
// changed since, the office refuses it and the window shows the candidate again.
// With several rows selected, F8 and F9 decide every selected candidate awaiting review at once,
// after one confirmation naming how many (office::Review::passAll): those that cannot be decided are
// listed and left as they are.
// Every action is in the menu bar with its shortcut: F8 passes, F9 fails with the reason given, F3
// goes to the next candidate awaiting review, F5 reads everything again, Ctrl+F goes to the search,
// F1 lists the shortcuts. The door's tab checks tickets and records who came.
class ReviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReviewWindow(office::Database& database, QWidget* parent = nullptr);

    void pass();
    void fail(const QString& reason);
    void nextAwaitingReview();
    // Reads again what other reviewers may have changed, on every tab: the list, the candidate shown,
    // the rooms' seats taken, the exam's parameters (what is typed there and not saved gives way to
    // what is stored), the door's counts and the common reasons.
    void refresh();
    // Signs the decisions from now on with the secret key of `file`; false (and a message) when it
    // cannot be read, and then the decisions stay as they were.
    bool useKey(const QString& file);
    // The signer of decisions: the key read last, or none (and then a refusal names "签名密钥…").
    office::DecisionSigner signer() const;
    // Writes the list as it is filtered and ordered to a CSV file chosen in a save dialog.
    void exportList();
    // The tickets of the selected candidates, or of a room: to the printer of the printer setting, or
    // (pdf) into a PDF file chosen in a save dialog.
    void printSelectedTickets(bool pdf);
    void printRoomTickets(int room, bool pdf);
    // The sign-in sheet of a room, as the tickets print.
    void printSignInSheet(int room, bool pdf);

private:
    // The controls; tests find them by their object names.
    CandidateListPanel* list_;
    QTabWidget* panels_; // "panels"
    ApplicationView* application_;
    DecisionPanel* decision_;
    RoomsPanel* rooms_;
    ExamPanel* exam_;
    AuditPanel* audit_;
    DoorPanel* door_;
    QLabel* status_;         // "status": the outcome of the last action
    QLabel* keyStatus_;      // "keyStatus": whether decisions are signed, and with which key file
    QPushButton* chooseKey_; // "chooseKey": chooses the department's secret key file
    ReviewMenuBar* menus_;   // "menuBar"

    // The menu bar: 文件, 审核, 考场, 帮助, every action with its shortcut.
    ReviewMenuBar* buildMenus();
    void showCandidate(const QString& id);
    // F8 or F9 on several selected rows (reviewer::decideSeveral).
    void decideSelected(bool passed, const QString& reason);
    // After a decision the office refused: its message, and the candidate shown again when what was
    // shown of him is out of date.
    void refused(const office::Failure& failure);
    void afterDecision(const QString& done);
    void loadReasons();
    void saveReason(const QString& reason);
    void removeReason(const QString& reason);
    // Where a print goes: the printer setting, or (pdf) "pdf:" and a file chosen now, `suggested` by
    // name; nullopt when the dialog is cancelled.
    std::optional<QString> outputTarget(bool pdf, const QString& suggested);
    // Runs `print` with where the tickets go: the printer setting, or "pdf:" and a file chosen now
    // (nothing when the dialog is cancelled); says how many were printed, or why none, and, in a box
    // too, how many candidates got none for a pass that is 未验证.
    void
    outputTickets(bool pdf, const QString& suggested,
                  const std::function<office::Result<office::PrintedTickets>(const QString& target)>& print);
    void setStatus(const QString& text);
    void showFailure(const QString& message);

    office::Database& database_;
    std::optional<office::DecisionSigner> signer_;  // none until a key is read: decisions unsigned
    QString current_;                               // the candidate shown
    std::optional<office::ShownApplication> shown_; // what is shown of him: a decision is made on it
    QString currentName_;
    QStringList currentMissing_; // what his application lacks: passing him asks first
};

} // namespace reviewer
