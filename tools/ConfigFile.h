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

    // Throws when the file is missing, is not four lines, or a line does not decipher.
    static ConnectionConfig read();
    // Replaces the file as a whole (the old one stays when writing fails). Throws for a value that the
    // cipher cannot carry: it keeps only printable ASCII characters, and anything else would be
    // dropped silently and connect with a different value.
    static void write(const ConnectionConfig& config);
};
