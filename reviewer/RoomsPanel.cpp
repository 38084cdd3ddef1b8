/*
 * Shows the exam rooms and the candidates seated in the selected one, edits and adds rooms, moves
 * one candidate to a seat and opens the preview of automatic seating. reload reads the rooms into
 * listed_ and fills the table and the move's combo box; showSelectedRoom then fills the edit
 * fields and the candidates for the selected row. Writes go through office::Rooms and
 * office::Seating, and after a successful one the panel reloads before it emits its signal. Errors
 * from the office are passed on through failed. The signer is asked for anew at each write that
 * signs.
 */
#include "reviewer/RoomsPanel.h"

#include "office/Rooms.h"
#include "office/Seating.h"
#include "reviewer/BusyCursor.h"
#include "reviewer/Controls.h"
#include "reviewer/ResigningPrompt.h"
#include "reviewer/SeatingPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace reviewer {

RoomsPanel::RoomsPanel(office::Database& database, QWidget* parent) : QWidget(parent), database_(database) {
    setObjectName(QStringLiteral("rooms"));
    roomList_ = reviewer::rowTable("roomList",
                                   {QStringLiteral("编号"), QStringLiteral("考场号"), QStringLiteral("地点"),
                                    QStringLiteral("座位数"), QStringLiteral("已安排")},
                                   2, this);

    roomCandidates_ =
        reviewer::rowTable("roomCandidates",
                           {QStringLiteral("座位号"), QStringLiteral("姓名"), QStringLiteral("身份证号码"),
                            QStringLiteral("应聘岗位"), QStringLiteral("试卷语言")},
                           3, this);
    preview_ = new SeatingPreview(database_, this);
    roomDetail_ = new QTabWidget(this);
    roomDetail_->setObjectName(QStringLiteral("roomDetail"));
    roomDetail_->addTab(roomCandidates_, QStringLiteral("本考场考生"));
    roomDetail_->addTab(preview_, QStringLiteral("座位安排预览"));
    // Tab 1 is the preview, by the order of the addTab calls. It opens once previewSeating has a
    // plan, and the closed handler below disables it again.
    roomDetail_->setTabEnabled(1, false);

    autoSeat_ = reviewer::button("autoSeat", QStringLiteral("自动安排座位…"), this,
                                 QStringLiteral("按%1的顺序，为所有审核通过、尚无座位的考生安排座位，"
                                                "一种试卷语言尽量单独成考场；先预览，确认后才写入")
                                     .arg(office::SeatingPlan::order().join(u'、')));
    shuffle_ = new QCheckBox(QStringLiteral("组内随机，种子："), this);
    shuffle_->setObjectName(QStringLiteral("shuffleSeating"));
    shuffle_->setToolTip(QStringLiteral("同一试卷语言和应聘岗位的考生按种子随机排序；"
                                        "种子记入操作记录，同一种子得到同样的安排"));
    seed_ = new QSpinBox(this);
    seed_->setObjectName(QStringLiteral("shuffleSeed"));
    // The whole non-negative int range is open, so a seed noted from an earlier run can be typed
    // in again. The suggested one is random, from 0 to 999999.
    seed_->setRange(0, std::numeric_limits<int>::max());
    seed_->setValue(int(QRandomGenerator::global()->bounded(1000000)));
    seed_->setEnabled(false);
    printRoom_ = reviewer::button("printRoom", QStringLiteral("打印本考场准考证"), this);
    roomPdf_ = reviewer::button("roomPdf", QStringLiteral("本考场准考证存为PDF"), this);

    candidate_ = new QLabel(this);
    candidate_->setObjectName(QStringLiteral("seatCandidate"));
    moveRoom_ = new QComboBox(this);
    moveRoom_->setObjectName(QStringLiteral("moveRoom"));
    moveSeat_ = new QSpinBox(this);
    moveSeat_->setObjectName(QStringLiteral("moveSeat"));
    moveSeat_->setRange(1, 9999);
    moveCandidate_ = reviewer::button("moveCandidate", QStringLiteral("调整座位"), this);

    roomNumber_ = new QSpinBox(this);
    roomNumber_->setObjectName(QStringLiteral("roomNumber"));
    roomNumber_->setRange(1, 9999);
    roomPlace_ = new QLineEdit(this);
    roomPlace_->setObjectName(QStringLiteral("roomPlace"));
    roomSeats_ = new QSpinBox(this);
    roomSeats_->setObjectName(QStringLiteral("roomSeats"));
    roomSeats_->setRange(1, 9999);
    saveRoom_ = reviewer::button("saveRoom", QStringLiteral("保存考场"), this);
    addRoom_ = reviewer::button("addRoom", QStringLiteral("添加考场"), this,
                                QStringLiteral("按所填的考场号、地点和座位数添加一个新考场，编号取下一个"));
    auto* editing = new QHBoxLayout;
    editing->addWidget(new QLabel(QStringLiteral("考场号："), this));
    editing->addWidget(roomNumber_);
    editing->addWidget(new QLabel(QStringLiteral("地点："), this));
    editing->addWidget(roomPlace_, 1);
    editing->addWidget(new QLabel(QStringLiteral("座位数："), this));
    editing->addWidget(roomSeats_);
    editing->addWidget(saveRoom_);
    editing->addWidget(addRoom_);

    auto* actions = new QHBoxLayout;
    actions->addWidget(autoSeat_);
    actions->addWidget(shuffle_);
    actions->addWidget(seed_);
    actions->addWidget(printRoom_);
    actions->addWidget(roomPdf_);
    actions->addStretch();
    auto* moving = new QHBoxLayout;
    moving->addWidget(candidate_, 1);
    moving->addWidget(new QLabel(QStringLiteral("考场："), this));
    moving->addWidget(moveRoom_);
    moving->addWidget(new QLabel(QStringLiteral("座位："), this));
    moving->addWidget(moveSeat_);
    moving->addWidget(moveCandidate_);
    auto* split = new QSplitter(this);
    split->addWidget(roomList_);
    split->addWidget(roomDetail_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(editing);
    layout->addLayout(actions);
    layout->addLayout(moving);

    connect(autoSeat_, &QPushButton::clicked, this, &RoomsPanel::previewSeating);
    connect(shuffle_, &QCheckBox::toggled, seed_, &QSpinBox::setEnabled);
    connect(preview_, &SeatingPreview::failed, this, &RoomsPanel::failed);
    connect(preview_, &SeatingPreview::outOfDate, this, &RoomsPanel::reload);
    connect(preview_, &SeatingPreview::closed, this, [this] {
        roomDetail_->setCurrentWidget(roomCandidates_);
        roomDetail_->setTabEnabled(1, false);
    });
    connect(preview_, &SeatingPreview::seated, this, [this](const QString& done) {
        reload();
        emit seatsChanged(done);
    });
    connect(saveRoom_, &QPushButton::clicked, this, &RoomsPanel::saveRoom);
    connect(addRoom_, &QPushButton::clicked, this, &RoomsPanel::addRoom);
    connect(roomList_, &QTableWidget::itemSelectionChanged, this, &RoomsPanel::showSelectedRoom);
    connect(moveCandidate_, &QPushButton::clicked, this, &RoomsPanel::move);
    // Both buttons share one handler; pdf is worked out while connecting and captured by value,
    // true for roomPdf_. A room id of 0 stands for no selection.
    for (QPushButton* output : {printRoom_, roomPdf_})
        connect(output, &QPushButton::clicked, this, [this, pdf = output == roomPdf_] {
            if (const int room = selectedRoom())
                emit printRoomRequested(room, pdf);
            else
                emit failed(QStringLiteral("请先在考场列表中选择考场。"));
        });
    // The combo box is still empty here, so no room is chosen for the move, and reload keeps it
    // so: its findData(0) matches no listed room and gives -1.
    setCandidate(QString(), QString());
    reload();
}

void RoomsPanel::reload() {
    // A failed read returns before any widget is touched, so the table and listed_ still agree on
    // the rooms last read.
    const auto rooms = office::Rooms(database_).list();
    if (!rooms) {
        emit failed(rooms.message());
        return;
    }
    // Both choices are kept as room ids, since the clearing below loses them and a row index could
    // mean another room after the read.
    const int keep = selectedRoom();
    const int keepMove = moveRoom_->currentData().toInt();
    listed_ = *rooms;
    // Clearing and selecting rows would otherwise fire itemSelectionChanged and run
    // showSelectedRoom on a half-filled table. The blocker lasts to the end of the function, so
    // showSelectedRoom is called by hand, which also covers a kept room that is gone.
    const QSignalBlocker blocker(roomList_);
    roomList_->setRowCount(0);
    roomList_->setRowCount(int(rooms->size()));
    moveRoom_->clear();
    for (int row = 0; row < rooms->size(); ++row) {
        const office::Room& room = rooms->at(row);
        const QString cells[] = {QString::number(room.id), QString::number(room.number), room.place,
                                 room.seats ? QString::number(*room.seats) : QStringLiteral("未设置"),
                                 QString::number(room.seated)};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Each cell carries the room id, so selectedRoom can take it from whichever selected
            // item comes first.
            item->setData(Qt::UserRole, room.id);
            roomList_->setItem(row, column, item);
        }
        moveRoom_->addItem(QStringLiteral("%1（%2）").arg(room.number).arg(room.place), room.id);
        if (room.id == keep)
            roomList_->selectRow(row);
    }
    // The combo box takes its first item when filled; the room shown before, or none, stays.
    moveRoom_->setCurrentIndex(moveRoom_->findData(keepMove));
    roomList_->resizeColumnsToContents();
    showSelectedRoom();
}

void RoomsPanel::showSelectedRoom() {
    const int id = selectedRoom();
    // Without a selection saving is off, but the fields keep their values and can still describe a
    // room to add.
    saveRoom_->setEnabled(id != 0);
    for (const office::Room& room : listed_)
        if (room.id == id) {
            roomNumber_->setValue(room.number);
            roomPlace_->setText(room.place);
            // A room with no capacity stored shows the minimum, 1. saveRoom counts such a capacity
            // as changed, so saving the room stores the number shown.
            roomSeats_->setValue(room.seats.value_or(roomSeats_->minimum()));
        }
    // Emptied before the read, so that after a failure the table does not show another room's
    // candidates beside this room's fields.
    roomCandidates_->setRowCount(0);
    if (id == 0)
        return;
    const auto seated = office::Rooms(database_).seated(id);
    if (!seated) {
        emit failed(seated.message());
        return;
    }
    QList<QStringList> rows;
    for (const office::SeatedCandidate& c : *seated)
        rows << QStringList{QString::number(c.seat), c.name, c.id, c.post, c.language};
    reviewer::fillRows(roomCandidates_, rows);
    // reload and a change of room both come through here; a preview still pending keeps its place
    // in front.
    if (!preview_->isPending())
        roomDetail_->setCurrentWidget(roomCandidates_);
}

void RoomsPanel::addRoom() {
    // The id is left to addNext. The fields must be copied before reload, because showSelectedRoom
    // overwrites them with the selected room's values.
    office::Room room;
    room.number = roomNumber_->value();
    room.place = roomPlace_->text().trimmed();
    room.seats = roomSeats_->value();
    const auto added = office::Rooms(database_).addNext(room);
    if (!added) {
        emit failed(added.message());
        return;
    }
    reload();
    // The signal blocker in reload is gone by now, so selectRow also runs showSelectedRoom, which
    // fills the fields and candidates for the new room.
    for (int row = 0; row < roomList_->rowCount(); ++row)
        if (roomList_->item(row, 0)->data(Qt::UserRole).toInt() == added->id)
            roomList_->selectRow(row);
    emit roomAdded(office::Rooms::added(*added));
}

void RoomsPanel::saveRoom() {
    const int id = selectedRoom();
    // Changes are judged against the room as last read. With nothing selected, id 0 matches no
    // room and the method ends. The iterator points into listed_, which reload replaces, so it
    // must not be used after a reload.
    const auto stored =
        std::find_if(listed_.cbegin(), listed_.cend(), [&](const office::Room& r) { return r.id == id; });
    if (stored == listed_.cend())
        return;
    const bool newNumber = roomNumber_->value() != stored->number;
    // Asked before the first write, and just for a new number; a refusal here leaves the place and
    // capacity unsaved too.
    if (newNumber &&
        !reviewer::confirmResigning(database_, signer_(), id, QStringLiteral("考场 %1 的新考场号").arg(id),
                                    QStringLiteral("考场未修改。"), this))
        return;
    const QString place = roomPlace_->text().trimmed();
    // The flags are worked out while stored is still valid. The number comes last, so a refused
    // place or capacity ends the loop before it is tried. With the place unchanged, seats going
    // from 30 to 40 and the number from 5 to 6, two calls follow: 座位数 with 40, then 考场号 with 6.
    const struct {
        QString column;
        QString value;
        bool changed;
    } columns[] = {{QStringLiteral("地点"), place, place != stored->place},
                   {QStringLiteral("座位数"), QString::number(roomSeats_->value()),
                    !stored->seats || roomSeats_->value() != *stored->seats},
                   {QStringLiteral("考场号"), QString::number(roomNumber_->value()), newNumber}};
    office::Rooms rooms(database_, signer_());
    office::SignedPasses resigned;
    for (const auto& c : columns) {
        if (!c.changed)
            continue;
        const auto set = rooms.set(id, c.column, c.value);
        // Columns set before the refused one are not undone here, hence the reload.
        if (!set) {
            reload(); // shows what is stored
            emit failed(set.message());
            return;
        }
        resigned.passes += set->passes;
        resigned.seated += set->seated;
    }
    reload();
    emit seatsChanged(QStringLiteral("考场 %1 已保存。").arg(id) +
                      reviewer::resignedText(resigned.passes, resigned.seated));
}

// Room and seat arrive as text while the combo box holds int ids, hence the conversion for the
// lookup. An id that is not listed gives -1, no room chosen; an empty seat puts the box at 1.
void RoomsPanel::setCandidate(const QString& id, const QString& name, const QString& room,
                              const QString& seat) {
    id_ = id;
    candidate_->setText(id.isEmpty() ? QStringLiteral("未选择考生")
                                     : QStringLiteral("考生：%1 %2").arg(name, id));
    moveCandidate_->setEnabled(!id.isEmpty());
    // What the controls showed for the candidate before is no guess for this one.
    moveRoom_->setCurrentIndex(room.isEmpty() ? -1 : moveRoom_->findData(room.toInt()));
    moveSeat_->setValue(seat.isEmpty() ? moveSeat_->minimum() : seat.toInt());
}

void RoomsPanel::setSigner(std::function<office::DecisionSigner()> signer) {
    signer_ = std::move(signer);
    // Passed from the member, since the parameter has been moved from.
    preview_->setSigner(signer_);
}

int RoomsPanel::selectedRoom() const {
    const QList<QTableWidgetItem*> selected = roomList_->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt();
}

void RoomsPanel::previewSeating() {
    office::SeatingOptions options;
    // The seed goes into the options just when shuffling is ticked. If workOut returns false, the
    // tabs stay as they are.
    if (shuffle_->isChecked())
        options.shuffleSeed = seed_->value();
    if (!preview_->workOut(options))
        return;
    roomDetail_->setTabEnabled(1, true);
    roomDetail_->setCurrentWidget(preview_);
}

void RoomsPanel::move() {
    // An index of -1 means no room is chosen, as setCandidate leaves it for a candidate without
    // one.
    if (id_.isEmpty() || moveRoom_->currentIndex() < 0)
        return;
    const int room = moveRoom_->currentData().toInt();
    const auto moved = office::Seating(database_, signer_()).assign(id_, room, moveSeat_->value());
    if (!moved) {
        emit failed(moved.message());
        return;
    }
    // reload chooses the same room again by its id and leaves moveSeat_ alone, so the message can
    // still read both controls.
    reload();
    emit seatsChanged(QStringLiteral("已把考生 %1 安排到 %2 的 %3 号座位。")
                          .arg(id_, moveRoom_->currentText())
                          .arg(moveSeat_->value()));
}

} // namespace reviewer
