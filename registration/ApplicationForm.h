#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace registration {

// One application column of 考生 with the caption the application window shows beside it.
struct ApplicationField {
    QString column;  // the column of 考生, the Tag of its control
    QString caption; // as the form shows it, e.g. "姓名："; page 5's history cells name their entry
    int page = 0;    // 0 to 4, the page of the form
};

// The 65 application columns in the order of the form's five pages (身份证号码 among them): on
// pages 0 to 3 from the top down; on page 4 the five rows of the study history (period, place,
// reference person), the five of the work history (period, place, post, reference person), then
// 奖惩情况.
const QList<ApplicationField>& applicationFields();
// The fields of one page (0 to 4) in that order; empty for another number.
QList<ApplicationField> applicationFields(int page);
QStringList applicationColumns();

} // namespace registration
