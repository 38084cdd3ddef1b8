#pragma once

#include "office/DecisionSigner.h"
#include "office/Rooms.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
namespace office {
class Database;
}

namespace reviewer {

class SeatingPreview;

// The rooms ("rooms"): each room with its capacity and the seats taken ("roomList"), and the selected
// room's candidates in seat order ("roomCandidates"); automatic seating of every passed candidate
// without a seat ("autoSeat"), as qinglan-admin assign --auto does, shown first as a preview
// (SeatingPreview) and written only when confirmed, each group shuffled with a seed when asked
// ("shuffleSeating", "shuffleSeed"); the move of the current candidate to a seat of a room
// ("moveRoom", "moveSeat", "moveCandidate"); the selected room's 考场号, 地点 and 座位数 ("roomNumber",
// "roomPlace", "roomSeats", "saveRoom"), as qinglan-admin room set changes them: a new 考场号 signs the
// passes seated there again; and a new room with those values ("addRoom"), as room add adds it, its
// 编号 the next after the highest. The office refuses a seat that is taken or outside the room, and the
// database stands behind it.
class RoomsPanel : public QWidget {
    Q_OBJECT
public:
    explicit RoomsPanel(office::Database& database, QWidget* parent = nullptr);

    // Reads the rooms again.
    void reload();
    // The candidate a move applies to (empty for none), and where he sits now: his 考场编号 and 座位号,
    // which the move's controls then show (no room chosen when he has none).
    void setCandidate(const QString& id, const QString& name, const QString& room = QString(),
                      const QString& seat = QString());
    // Where the signer of new seats comes from (the window's key); none signs nothing.
    void setSigner(std::function<office::DecisionSigner()> signer);
    // 自动安排座位: shows who would be seated where, to be confirmed.
    void previewSeating();

signals:
    // Seats changed: the list of candidates must be read again. `done` says what happened.
    void seatsChanged(const QString& done);
    // A room was added; no candidate's seat changed.
    void roomAdded(const QString& done);
    void failed(const QString& message);
    // The tickets of a room: to the printer, or (pdf) into a PDF file.
    void printRoomRequested(int room, bool pdf);

private:
    // Stores what was changed of the selected room, after the refusal or confirmation of signing its
    // passes again for a new 考场号.
    void saveRoom();
    void addRoom();
    // The room selected in the list into the room's controls, and its candidates.
    void showSelectedRoom();
    void move();
    // The 编号 of the room selected in the list; 0 when none.
    int selectedRoom() const;

    QTableWidget* roomList_;       // "roomList"
    QTableWidget* roomCandidates_; // "roomCandidates"
    QTabWidget* roomDetail_;       // "roomDetail": the room's candidates, or the seating preview
    SeatingPreview* preview_;
    QPushButton* autoSeat_;      // "autoSeat"
    QCheckBox* shuffle_;         // "shuffleSeating"
    QSpinBox* seed_;             // "shuffleSeed"
    QComboBox* moveRoom_;        // "moveRoom"
    QSpinBox* moveSeat_;         // "moveSeat"
    QPushButton* moveCandidate_; // "moveCandidate"
    QLabel* candidate_;          // "seatCandidate": whom a move applies to
    QPushButton* printRoom_;     // "printRoom": prints the tickets of the selected room
    QPushButton* roomPdf_;       // "roomPdf": saves them as a PDF file
    QSpinBox* roomNumber_;       // "roomNumber"
    QLineEdit* roomPlace_;       // "roomPlace"
    QSpinBox* roomSeats_;        // "roomSeats"
    QPushButton* saveRoom_;      // "saveRoom"
    QPushButton* addRoom_;       // "addRoom"
    QList<office::Room> listed_; // the rooms as last read

    office::Database& database_;
    std::function<office::DecisionSigner()> signer_ = [] { return office::DecisionSigner(); };
    QString id_;
};

} // namespace reviewer
