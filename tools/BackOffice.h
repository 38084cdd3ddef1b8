#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace ado {
class Connection;
}

// One line of `qinglan-admin list`.
struct CandidateSummary {
    QString id;
    QString name;
    QString review; // 未审核, 通过 or 未通过
    QString room;   // 考场编号, empty when none is assigned
    QString seat;
    bool printed = false;
};

// The back-office work of qinglan-admin on an open connection to the registration database. Every value
// is bound as a statement parameter. Failures throw ToolFailure.
class BackOffice {
public:
    explicit BackOffice(ado::Connection& connection) : connection_(connection) {}

    void createTables(bool demo);
    void setParam(const QString& name, const QString& value);
    // Reviewed; passed with no reason, or failed with `reason`.
    void review(const QString& id, bool passed, const QString& reason);
    void assign(const QString& id, int room, int seat);
    QList<CandidateSummary> list();

private:
    void execute(const QString& sql, const QVariantList& values);
    QVariant scalar(const QString& sql, const QVariantList& values); // first column of the first row
    void requireCandidate(const QString& id);

    ado::Connection& connection_;
};
