/*
 * Checks a scanned ticket or a typed number at the door and shows the verdict, the candidate and
 * his arrival, with the arrivals of each room below. Enter in the input runs check(), which clears
 * what was shown of the candidate before, asks office::CheckIn and fills the labels and the photo
 * from its answer. When the answer holds an admission, reload() reads the counts again. The
 * selected row of the counts gives the room whose sign-in sheet is asked for, and reload() keeps
 * that room selected.
 */
#include "reviewer/DoorPanel.h"

#include "office/Arrivals.h"
#include "office/CheckIn.h"
#include "reviewer/BusyCursor.h"
#include "reviewer/Controls.h"
#include "toolkit/PictureControl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reviewer {

namespace {

// The photo at 3:4, the shape of an identity photo, large enough to compare with the face at the door.
constexpr QSize PhotoSize(180, 240);

// Without a point size the label keeps the widget's font, and `bold` has no effect.
QLabel* label(const char* objectName, QWidget* parent, int points = 0, bool bold = false) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(objectName));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (points > 0) {
        QFont font = l->font();
        font.setPointSize(points);
        font.setBold(bold);
        l->setFont(font);
    }
    return l;
}

} // namespace

DoorPanel::DoorPanel(office::Database& database, QWidget* parent) : QWidget(parent), database_(database) {
    setObjectName(QStringLiteral("door"));
    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("doorInput"));
    input_->setPlaceholderText(QStringLiteral("扫描准考证二维码，或输入身份证号码后按回车"));
    verdict_ = label("doorVerdict", this, 40, true);
    reason_ = label("doorReason", this, 16, true);
    candidate_ = label("doorCandidate", this, 14);
    arrival_ = label("doorArrival", this, 12);
    for (QLabel* l : {reason_, candidate_, arrival_})
        l->setWordWrap(true);
    photo_ = new toolkit::PictureControl(this);
    photo_->setObjectName(QStringLiteral("doorPhoto"));
    photo_->setStretch(true);
    photo_->setBorder(true);
    photo_->setFixedSize(PhotoSize);

    counts_ = reviewer::rowTable("arrivalCounts",
                                 {QStringLiteral("编号"), QStringLiteral("考场号"), QStringLiteral("地点"),
                                  QStringLiteral("已安排"), QStringLiteral("已到")},
                                 2, this);
    total_ = label("arrivalTotal", this);
    print_ = reviewer::button("printSignInSheet", QStringLiteral("打印本考场签到表"), this);
    pdf_ = reviewer::button("signInSheetPdf", QStringLiteral("本考场签到表存为PDF"), this);

    auto* answer = new QVBoxLayout;
    answer->addWidget(verdict_);
    answer->addWidget(reason_);
    answer->addWidget(candidate_);
    answer->addWidget(arrival_);
    answer->addStretch();
    auto* shown = new QHBoxLayout;
    shown->addWidget(photo_, 0, Qt::AlignTop);
    shown->addLayout(answer, 1);
    auto* sheets = new QHBoxLayout;
    sheets->addWidget(total_, 1);
    sheets->addWidget(print_);
    sheets->addWidget(pdf_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(input_);
    layout->addLayout(shown);
    layout->addWidget(counts_, 1);
    layout->addLayout(sheets);

    connect(input_, &QLineEdit::returnPressed, this, [this] {
        // Taken before the clear, which would otherwise leave check() with nothing.
        const QString scanned = input_->text();
        input_->clear(); // ready for the next scan
        check(scanned);
    });
    for (QPushButton* output : {print_, pdf_})
        connect(output, &QPushButton::clicked, this, [this, pdf = output == pdf_] {
            // 0 stands for no selected room, so the request is made only with a row chosen.
            if (const int room = selectedRoom())
                emit signInSheetRequested(room, pdf);
            else
                emit failed(QStringLiteral("请先在签到统计中选择考场。"));
        });
    // Gives both labels their colour and an empty reason; the verdict is then cleared, as nothing
    // has been scanned yet.
    showVerdict(true, QString());
    verdict_->clear();
    reload();
}

void DoorPanel::check(const QString& scanned) {
    // Enter on an empty input leaves the last answer standing.
    if (scanned.trimmed().isEmpty())
        return;
    // Cleared before the ticket is checked, so that a failure below cannot leave the previous
    // candidate's photo or name beside the new verdict.
    photo_->ClearPicture();
    candidate_->clear();
    arrival_->clear();
    const BusyCursor busy;
    office::Result<office::CheckIn> door = office::CheckIn::withInstalledKey(database_);
    if (!door) {
        showVerdict(false, door.message());
        return;
    }
    const office::CheckIn::Answer answer = door->check(scanned);
    showVerdict(answer.admitted(), answer.reason());
    // The verdict is shown without a payload too; the candidate's lines and the photo then stay
    // cleared.
    if (const std::optional<registration::TicketPayload>& p = answer.ticket.payload) {
        const auto placed = [](const QString& value) {
            return value.isEmpty() ? QStringLiteral("未安排") : value;
        };
        QStringList lines{QStringLiteral("姓名：") + p->name, QStringLiteral("身份证号码：") + p->id,
                          QStringLiteral("考场：%1　座位：%2").arg(placed(p->room), placed(p->seat))};
        if (const QString database = office::TicketCheck::rowText(answer.ticket.row); !database.isEmpty())
            lines << database;
        candidate_->setText(lines.join(u'\n'));
    }
    // The tool tip tells a missing photo from an unreadable one. It is emptied when a photo loads,
    // as the hint of an earlier scan would otherwise stay.
    if (answer.ticket.payload) {
        if (answer.photo.isEmpty())
            photo_->setToolTip(QStringLiteral("无照片"));
        else if (!photo_->LoadPicture(answer.photo, QStringLiteral("照片")))
            photo_->setToolTip(QStringLiteral("照片无法读取"));
        else
            photo_->setToolTip(QString());
    }
    // A failure to record the arrival goes first; with neither failure nor admission the line
    // stays empty from the clear above.
    if (!answer.arrivalFailure.isEmpty()) {
        arrival_->setText(answer.arrivalFailure);
    } else if (answer.admission) {
        const office::Arrival& arrival = answer.admission->arrival;
        arrival_->setText(
            answer.admission->earlier
                ? QStringLiteral("注意：该考生已于 %1 签到（%2）").arg(arrival.time, arrival.computer)
                : QStringLiteral("已签到：%1").arg(arrival.time));
        reload();
    }
    input_->setFocus();
}

void DoorPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    input_->setFocus();
}

void DoorPanel::showVerdict(bool admitted, const QString& reason) {
    verdict_->setText(admitted ? QStringLiteral("有效") : QStringLiteral("无效"));
    // The palette is taken from verdict_ and given to both labels, so the reason has the verdict's
    // colour.
    QPalette palette = verdict_->palette();
    palette.setColor(QPalette::WindowText, admitted ? QColor(0, 128, 0) : QColor(200, 0, 0));
    verdict_->setPalette(palette);
    reason_->setPalette(palette);
    reason_->setText(reason);
}

void DoorPanel::reload() {
    const auto rooms = office::Arrivals(database_).byRoom();
    // On a failure the counts read last stay in the table.
    if (!rooms) {
        emit failed(rooms.message());
        return;
    }
    // Read before the rows go, since removing them takes the selection with them.
    const int keep = selectedRoom();
    counts_->setRowCount(0);
    counts_->setRowCount(int(rooms->size()));
    int seated = 0;
    int arrived = 0;
    for (int row = 0; row < rooms->size(); ++row) {
        const office::RoomArrivals& room = rooms->at(row);
        const QString cells[] = {QString::number(room.room), QString::number(room.number), room.place,
                                 QString::number(room.seated), QString::number(room.arrived)};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Each cell carries room.room, as selectedRoom() reads whichever selected cell comes
            // first. The request for a sheet is made with this value, not with the number in the
            // second column.
            item->setData(Qt::UserRole, room.room);
            counts_->setItem(row, column, item);
        }
        if (room.room == keep)
            counts_->selectRow(row);
        // Two rooms with 30 seated and 28 arrived, and 25 and 20, give 55 and 48.
        seated += room.seated;
        arrived += room.arrived;
    }
    counts_->resizeColumnsToContents();
    total_->setText(QStringLiteral("共安排座位 %1 人，已到 %2 人").arg(seated).arg(arrived));
}

int DoorPanel::selectedRoom() const {
    const QList<QTableWidgetItem*> selected = counts_->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt();
}

} // namespace reviewer
