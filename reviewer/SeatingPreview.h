#pragma once

#include "office/SeatingPlan.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

// What automatic seating would do, before it is written ("seatingPreview"): a summary
// ("previewSummary"), how many candidates of each paper language each room gets ("previewRooms"), who
// stays without a seat and why ("previewUnseated"), and the buttons that write it ("confirmSeating")
// or drop it ("cancelSeating").
class SeatingPreview : public QWidget {
    Q_OBJECT
public:
    explicit SeatingPreview(QWidget* parent = nullptr);

    void showPlan(const office::SeatingPlan& plan);

signals:
    void confirmed();
    void cancelled();

private:
    QLabel* summary_;
    QTableWidget* rooms_;
    QTableWidget* unseated_;
    QPushButton* confirm_;
};
