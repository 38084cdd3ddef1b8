#pragma once

#include "db/ado/Connection.h"
#include "office/ConfigFile.h"
#include "office/Result.h"
#include "office/SchemaScript.h"

#include <QString>
#include <memory>

namespace office {

// The back office's connection to the registration database, opened from a configuration file the
// way the client opens it (the same provider, driver and time-out), and owned here: the office runs
// its own statements with bound values on it.
class Database {
public:
    // Whether opening may create a missing embedded database file: only setting up a database does;
    // every other use fails on a missing file, as the client does.
    enum class Creation { ExistingOnly, CreateMissing };

    // Opens the database of the office's configuration: Model/Office.ini when it exists, else
    // Model/Config.ini (ConfigFile::officeConnectionPath()).
    static Result<std::unique_ptr<Database>> open(Creation creation = Creation::ExistingOnly);
    static Result<std::unique_ptr<Database>> open(const ConnectionConfig& config,
                                                  Creation creation = Creation::ExistingOnly);

    ado::Connection& connection() { return connection_; }
    const ConnectionConfig& config() const { return config_; }
    schema::Engine engine() const; // of the open connection (throws ado::Error when it is closed)

    // The connection string for the four values, each quoted as the connection string needs.
    static QString connectionString(const ConnectionConfig& config);

private:
    explicit Database(ConnectionConfig config) : config_(std::move(config)) {}

    ConnectionConfig config_;
    ado::Connection connection_;
};

} // namespace office
