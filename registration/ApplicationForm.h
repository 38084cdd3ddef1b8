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

// The 65 application columns in the order of the form's five pages (身份证号码 among them).
const QList<ApplicationField>& applicationFields();
QStringList applicationColumns();

} // namespace registration
