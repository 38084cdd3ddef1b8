#pragma once

#include "office/Result.h"

#include <QString>

namespace office {

// The four connection values of a configuration file, in the order of its lines, as plain values
// (not yet in the connection string's quoted form).
struct ConnectionConfig {
    QString server;
    QString login;
    QString password;
    QString database;
};

// The enciphered configuration files of the program folder: Model/Config.ini, the client's, and
// Model/Office.ini, the back office's own login. Both are four lines, each enciphered with TextCipher
// and the ConfigKey setting, read as the client's start-up reads Config.ini.
class ConfigFile {
public:
    static QString clientPath(); // Model/Config.ini
    static QString officePath(); // Model/Office.ini
    // The file the office connects with: Office.ini when it exists, else Config.ini.
    static QString officeConnectionPath();

    // Fails when the file is missing, is not four lines, or a line does not decipher.
    static Result<ConnectionConfig> read(const QString& path);
    // Replaces the file as a whole (platform::AtomicFile: the old one stays when writing fails).
    // Refuses a value that the cipher cannot carry: it keeps only printable ASCII characters, and
    // anything else would be dropped silently and connect with a different value. A value that the
    // connection string would cut or change (a ";", a leading quote, surrounding spaces) is written
    // quoted, as the connection string reads it: "pa;ss" for pa;ss.
    // Readers::Everyone leaves the file readable by every user (the client runs as whoever logs in to
    // the machine), with the permissions of the file it replaces; Readers::Owner makes it readable and
    // writable by its owner only (the office's login, whose rights go beyond the client's), also when it
    // replaces a file of wider access.
    enum class Readers { Everyone, Owner };
    static Result<void> write(const QString& path, const ConnectionConfig& config,
                              Readers readers = Readers::Everyone);
};

} // namespace office
