#pragma once

#include "support/FieldRule.h"
#include "ticket/TicketTemplate.h"
#include "toolkit/ControlArray.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

class DbOper;
class QLabel;
class QPushButton;
namespace toolkit {
class PictureControl;
class StatusLabel;
} // namespace toolkit

namespace app {

// The application window: the candidate's application on five pages (Frame1(0..4)) with the bound
// text boxes Text1(..) and drop-down lists Combo1(..), his photo, the review status and the actions
// the exam phase allows. It loads when it is first shown; SelectID must be set before.
class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // The identity-card number of the logged-in candidate; every statement about his row finds it by
    // this number. A successful submission sets it to the number the form then holds.
    QString SelectID;
    qint16 CurrentPage = 0;

    // The program-wide database object the window works through.
    DbOper& db() const;

    // Opening: lists, the candidate's row, buttons and status line, the photo. Runs once, on the first
    // show; may be called earlier.
    void Load();

    void previousPage();
    void nextPage();
    void choosePhoto();
    void submit();          // SaveApplication with its result in the status line
    bool SaveApplication(); // stores the form, the reset review and the photo

    // A line of the status bar; a success is shown in another colour than a refusal or an error.
    struct StatusLine {
        QString text;
        bool success = false;
    };
    void setStatus(const StatusLine& line);

    // True while the form or the photo differs from what was loaded or last submitted, and submitting
    // is open: leaving then asks first.
    bool hasUnsubmittedChanges() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The controls, each with its name as objectName (which is how tests find them).
    toolkit::ControlArray Frame1{QStringLiteral("Frame1")};
    toolkit::ControlArray Text1{QStringLiteral("Text1")};
    toolkit::ControlArray Combo1{QStringLiteral("Combo1")};
    toolkit::PictureControl* Image1;
    toolkit::StatusLabel* Label6; // status line
    QPushButton* Command2;        // 上一页
    QPushButton* Command3;        // 下一页
    QPushButton* Command6;        // 提交
    QPushButton* Command7;        // 退出
    QPushButton* Command9;        // 打印准考证: prints the admission ticket
    QPushButton* Command12;       // 浏览
    QLabel* Label7;               // the office's rule for the photo, beside 浏览

    // The admission ticket's template, Picture6 and Picture7, below the visible area (never shown).
    ticket::TicketTemplate Ticket{this};

    bool fillLists();

    // The identity number's holder in the form (frmMainIdentity.cpp). Connects the number, 出生日期
    // and 性别 to the checks below.
    void watchIdentityFields();
    // Fills an empty 出生日期 and 性别 from a real 18-character number.
    void fillFromIdentity();
    // Marks 出生日期 and 性别 where they differ from the number and returns their names; with `tell`,
    // the status line says so too.
    QStringList markIdentityMismatches(bool tell);
    // At 提交: asks once whether to submit values that differ from the number. False: he said No.
    bool confirmIdentityMismatches();
    // At 提交: asks whether the number in the form, changed from the logged-in one, is meant.
    bool confirmMovedNumber();
    QStringList confirmedMismatch_; // the number, 出生日期 and 性别 he confirmed to submit

    // The office's rules for the fields (frmMainRules.cpp), read when the window opens; none on an
    // older database.
    QList<support::FieldRule> rules_;
    void watchRules();
    const support::FieldRule* ruleFor(const QString& field) const;
    // The caption the page shows for `field` (its column for a field of the grids).
    QString captionOf(QWidget* field) const;
    // Marks `field` with the problem its rule finds, and returns it; with `tell`, the status line
    // says it too.
    QString checkField(QWidget* field, bool tell);
    // At 提交: every field against its rule, and the photo; lists every problem in one box and
    // focuses the first. False when there is one.
    bool checkRules();
    int refusedProblems_ = 0; // the problems the last refusal listed
    int pageOf(const QWidget* control) const;
    void goToPage(int page);

    // What a submission came to.
    enum class Saved { Stored, Failed, Cancelled, Refused };
    Saved save();
    // Some bound field other than the identity number holds a text (read from the controls as loaded).
    bool applicationFilled() const;
    // The candidate's row has a room: the ticket's query finds it.
    bool hasRoom();
    // Every text box takes typing, and every list a choice, only while submitting is open.
    void setFieldsEditable(bool editable);
    void showPage(int page);
    // What a submission would store: the bound controls' texts and the photo's identity.
    QStringList formState() const;

    bool loaded_ = false;
    // The photo as stored in 考生.照片 (read when the window opened, replaced by each successful
    // submission): what the ticket prints, never a picture chosen since and not stored.
    QImage storedPhoto_;
    // The status line a passing notice gives way to: the review status, then the submission's result.
    StatusLine standing_;
    QStringList submittedState_; // formState() when loaded or last submitted
};

} // namespace app
