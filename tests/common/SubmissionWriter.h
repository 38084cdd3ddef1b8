#pragma once

// One candidate's submissions on the embedded database, as the application window sends them
// (duplicate check, update of the form and the review reset, the photo stored from a bitmap file),
// for the tests and benchmarks that run several such writers as processes on one database file.
// Header-only, so that a benchmark program can use it without the test libraries.

#include "db/DbOper.h"
#include "toolkit/MessageBox.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <cmath>

namespace testsupport {

// The identity number of writer w's candidate.
inline QString writerId(int writer) {
    return QStringLiteral("11010119900101%1").arg(writer, 4, 10, QLatin1Char('0'));
}

// A 24-bit bitmap file of about `bytes` bytes whose pixels depend on writer and submission.
inline QByteArray writerPhoto(int writer, int submission, qint64 bytes) {
    const qint32 side = qint32(std::sqrt(double(bytes) / 3.0));
    const qint32 rowBytes = (side * 3 + 3) / 4 * 4;
    QByteArray file(54 + qsizetype(rowBytes) * side, '\0');
    char* h = file.data();
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<quint32>(quint32(file.size()), h + 2);
    qToLittleEndian<quint32>(54, h + 10);
    qToLittleEndian<quint32>(40, h + 14);
    qToLittleEndian<qint32>(side, h + 18);
    qToLittleEndian<qint32>(side, h + 22);
    qToLittleEndian<quint16>(1, h + 26);
    qToLittleEndian<quint16>(24, h + 28);
    for (qsizetype i = 54; i < file.size(); ++i)
        file[i] = char((i * 31 + writer * 7 + submission * 13) & 0xFF);
    return file;
}

// The form values of submission s (the columns of submissionColumns()).
inline QStringList submissionValues(int writer, int submission) {
    return {QStringLiteral("考生%1-%2").arg(writer).arg(submission),
            QStringLiteral("男"),
            QStringLiteral("汉族"),
            QStringLiteral("北京市"),
            QStringLiteral("False"),
            QStringLiteral("False"),
            QString(),
            QStringLiteral("False")};
}

inline QStringList submissionColumns() {
    return {QStringLiteral("姓名"),       QStringLiteral("性别"), QStringLiteral("民族"),
            QStringLiteral("户口所在地"), QStringLiteral("审核"), QStringLiteral("通过"),
            QStringLiteral("理由"),       QStringLiteral("打印")};
}

// Runs `submissions` submissions of writer w's candidate (whose row must exist) with photos of
// `photoBytes` bytes, in the program folder `home` (QINGLAN_HOME must name it). Returns the number of
// submissions that failed; the description of each failure goes to *failures.
inline int runSubmissions(int writer, int submissions, qint64 photoBytes, QStringList* failures) {
    // The failures' boxes (every operation reports with Prompt true here) are collected, not shown.
    struct Collect : toolkit::MessageBoxHook {
        QStringList* texts;
        explicit Collect(QStringList* t) : texts(t) {}
        toolkit::MsgAnswer answer(const toolkit::MessageRecord& box) override {
            texts->append(box.text);
            return toolkit::MsgAnswer::Ok;
        }
    } collect(failures);
    toolkit::MessageBoxHook* const previous = toolkit::setMessageBoxHook(&collect);
    struct Restore {
        toolkit::MessageBoxHook* hook;
        ~Restore() { toolkit::setMessageBoxHook(hook); }
    } restore{previous};
    DbOper db;
    if (!db.OpenDataBaseSqlServer(QStringLiteral("sqlite:Model/exam.db"), QString(), QString(), QString(),
                                  false)) {
        failures->append(QStringLiteral("no connection"));
        return submissions;
    }
    const QString id = writerId(writer);
    const QString mine = QStringLiteral("身份证号码='") + id + u'\'';
    const QString others = QStringLiteral("身份证号码<>'") + id + u'\'';
    const QString photoFile =
        QDir(qEnvironmentVariable("QINGLAN_HOME")).filePath(QStringLiteral("photo-%1.bmp").arg(writer));
    int failed = 0;
    for (int s = 0; s < submissions; ++s) {
        QFile photo(photoFile);
        if (!photo.open(QIODevice::WriteOnly) || photo.write(writerPhoto(writer, s, photoBytes)) < 0)
            return submissions;
        photo.close();
        const QStringList columns = submissionColumns(), values = submissionValues(writer, s);
        ado::RecordsetPtr probe;
        QString name = photoFile;
        const qsizetype boxes = failures->size();
        const bool ok =
            !db.EqualRecord(QStringLiteral("考生"), QStringList{QStringLiteral("身份证号码")} + columns,
                            QStringList{id} + values, {QStringLiteral("身份证号码")}, others, probe, true) &&
            db.EditUpdate(QStringLiteral("考生"), columns, values, mine, probe, true) &&
            db.SaveImage(QStringLiteral("select 身份证号码,照片 from 考生 where ") + mine,
                         QStringLiteral("照片"), name, nullptr, true);
        if (!ok || failures->size() > boxes) {
            ++failed;
            if (failures->size() == boxes)
                failures->append(QStringLiteral("submission %1 failed").arg(s));
        }
    }
    return failed;
}

} // namespace testsupport
