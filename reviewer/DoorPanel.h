#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace office {
class Database;
}
namespace toolkit {
class PictureControl;
}

namespace reviewer {

// The exam door ("door"): a keyboard scanner types a ticket's code into "doorInput" and ends it with
// Enter, or the staff type an identity number; the answer shows large, 有效 or 无效 ("doorVerdict")
// with the reason ("doorReason"), the signed name, identity number, room and seat ("doorCandidate"),
// the photo stored in the database ("doorPhoto"), and when the candidate was recorded as arrived, now or
// at an earlier scan ("doorArrival"). Each room shows how many of its seated candidates have come
// ("arrivalCounts"); its sign-in sheet prints ("printSignInSheet") or goes into a PDF file
// ("signInSheetPdf"). The check is the office's (office::CheckIn) with Model/Office.pub, read at each
// scan.
class DoorPanel : public QWidget {
    Q_OBJECT
public:
    explicit DoorPanel(office::Database& database, QWidget* parent = nullptr);

    // Checks one scanned or typed line, as Enter in "doorInput" does.
    void check(const QString& scanned);
    // Reads the rooms' counts again.
    void reload();

protected:
    // The input has the focus whenever the tab is shown: the scanner types into whatever has it.
    void showEvent(QShowEvent* event) override;

signals:
    // The sign-in sheet of a room: to the printer, or (pdf) into a PDF file.
    void signInSheetRequested(int room, bool pdf);
    void failed(const QString& message);

private:
    // Shows the verdict in its colour: green for 有效, red for 无效.
    void showVerdict(bool admitted, const QString& reason);
    // The 编号 of the room selected in the counts; 0 when none.
    int selectedRoom() const;

    QLineEdit* input_;               // "doorInput"
    QLabel* verdict_;                // "doorVerdict"
    QLabel* reason_;                 // "doorReason"
    QLabel* candidate_;              // "doorCandidate"
    toolkit::PictureControl* photo_; // "doorPhoto"
    QLabel* arrival_;                // "doorArrival"
    QTableWidget* counts_;           // "arrivalCounts"
    QLabel* total_;                  // "arrivalTotal"
    QPushButton* print_;             // "printSignInSheet"
    QPushButton* pdf_;               // "signInSheetPdf"

    office::Database& database_;
};

} // namespace reviewer
