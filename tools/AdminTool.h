#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>

namespace office {
class Database;
struct SignedPasses;
} // namespace office

// qinglan-admin, the command line of the back office (office/): it reads the words, calls office/ and
// prints the outcome. run() takes the words after the program name and returns the exit status:
// 0 done, 1 the work failed or was refused (one line on the error stream, nothing changed), 2 words
// it does not understand (usage).
class AdminTool {
public:
    AdminTool(QTextStream& out, QTextStream& err);
    ~AdminTool();

    int run(QStringList words);

    static QString usage();

private:
    void dispatch(const QString& command, const QStringList& arguments);

    void config(const QStringList& arguments);
    void showConfig(const QStringList& arguments);
    void initDb(const QStringList& arguments);
    void setParam(const QStringList& arguments);
    void review(const QStringList& arguments);
    void assign(const QStringList& arguments);
    void list(const QStringList& arguments);
    void log(const QStringList& arguments);
    void show(const QStringList& arguments);
    void room(const QStringList& arguments);
    void exportCandidates(const QStringList& arguments);
    void resetPassword(const QStringList& arguments);
    void keygen(const QStringList& arguments);
    void verify(const QStringList& arguments);
    void checkin(const QStringList& arguments);
    void tickets(const QStringList& arguments);
    void resign(const QStringList& arguments);
    // Says how many passes a change signed again, when it signed any.
    void reportResigned(const office::SignedPasses& resigned);

    // The office's connection, opened on first use from its configuration file; only init-db may
    // create a missing embedded database file.
    office::Database& database(bool createMissing = false);

    QTextStream& out_;
    QTextStream& err_;
    std::unique_ptr<office::Database> db_;
};
