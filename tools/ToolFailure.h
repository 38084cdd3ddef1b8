#pragma once

#include <QString>
#include <QStringList>

// How a command of qinglan-admin ends early: the work failed (exit status 1), or the command line was
// not understood (exit status 2, with the usage). The message is one line, without the program name.
struct ToolFailure {
    QString message;
};

struct UsageError {
    QString message;     // what is wrong; may be empty when the usage alone says it
    QStringList forms{}; // the usage lines of the command meant, when it is known
};
