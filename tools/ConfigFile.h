#pragma once

#include <QString>

// The four connection values of Model/Config.ini, in the order of its lines.
struct ConnectionConfig {
    QString server;
    QString login;
    QString password;
    QString database;
};

// Model/Config.ini of the program folder, read and written as the client reads it: four lines, each
// enciphered with TextCipher and the ConfigKey setting. Failures throw ToolFailure.
class ConfigFile {
public:
    static QString path();

    // The lines as the client's start-up passes them to DbOper::OpenDataBaseSqlServer. Throws when
    // the file is missing, is not four lines, or a line does not decipher.
    static ConnectionConfig read();
    // Replaces the file as a whole (the old one stays when writing fails). Throws for a value that the
    // cipher cannot carry: it keeps only printable ASCII characters, and anything else would be
    // dropped silently and connect with a different value.
    // A value that the connection string would cut or change (a ";", a leading quote, surrounding
    // spaces) is written quoted, as the connection string reads it: "pa;ss" for pa;ss.
    static void write(const ConnectionConfig& config);

    // The value a line stands for once the connection string is read: pa;ss for "pa;ss".
    static QString plainValue(const QString& line);
};
