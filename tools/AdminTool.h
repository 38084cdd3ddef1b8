#pragma once

#include "office/ServerLogins.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>

class CommandLine;

namespace office {
class Database;
struct CandidateWithPhoto;
struct SignedPasses;
} // namespace office

// qinglan-admin, the command line of the back office (office/): it reads the words, calls office/ and
// prints the outcome. run() takes the words after the program name and returns the exit status:
// 0 done, 1 the work failed or was refused (one line on the error stream, nothing changed), 2 words
// it does not understand (what is wrong, and the usage line of the command meant).
class AdminTool {
public:
    // One form of a command: its usage line after the program's name (which is also all that its
    // words are read by, see CommandSyntax), what it does, in lines, and the member that does it.
    struct Command {
        QString synopsis;
        QString summary;
        void (AdminTool::*run)(const CommandLine&);
    };

    AdminTool(QTextStream& out, QTextStream& err);
    ~AdminTool();

    int run(QStringList words);

    // Every form of every command, in the order of the help: the one table that the help, the usage
    // lines of the errors and the dispatch read (AdminCommands.cpp).
    static const QList<Command>& commands();
    static QString usage();

private:
    void dispatch(const QString& command, const QStringList& arguments);

    void config(const CommandLine& line);
    void showConfig(const CommandLine& line);
    void initDb(const CommandLine& line);
    void addClientLogin(const CommandLine& line);
    void addOfficeLogin(const CommandLine& line);
    void addDoorLogin(const CommandLine& line);
    void addLogin(office::ServerLogins::Role role, const QString& name);
    void setParam(const CommandLine& line);
    void review(const CommandLine& line);
    void assign(const CommandLine& line);
    void assignAll(const CommandLine& line);
    void list(const CommandLine& line);
    void log(const CommandLine& line);
    void show(const CommandLine& line);
    void roomList(const CommandLine& line);
    void roomAdd(const CommandLine& line);
    void roomSet(const CommandLine& line);
    void rulesList(const CommandLine& line);
    void rulesSet(const CommandLine& line);
    void rulesClear(const CommandLine& line);
    void exportCandidates(const CommandLine& line);
    void resetPassword(const CommandLine& line);
    void keygen(const CommandLine& line);
    void verify(const CommandLine& line);
    void checkin(const CommandLine& line);
    void tickets(const CommandLine& line);
    void resign(const CommandLine& line);
    // Says how many passes a change signed again, when it signed any.
    void reportResigned(const office::SignedPasses& resigned);

    // The office's connection, opened on first use from its configuration file; only init-db may
    // create a missing embedded database file.
    office::Database& database(bool createMissing = false);
    // What the application of `candidate` lacks (office::Completeness), by the rules stored.
    QStringList missing(const office::CandidateWithPhoto& candidate);
    // One line that says what a command changed.
    void done(const QString& what);

    QTextStream& out_;
    QTextStream& err_;
    std::unique_ptr<office::Database> db_;
};
