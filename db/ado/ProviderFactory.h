#pragma once

#include "db/ado/Provider.h"

#include <QString>
#include <memory>

namespace ado::detail {

// Opens the engine that a connection string's Provider names (see Connection); throws ado::Error with
// the engine's message when it cannot connect, or naming the provider when there is none such. A
// missing embedded database file is created only with `createMissing`.
std::shared_ptr<Provider> openProvider(const QString& connectionString, int timeoutSeconds,
                                       bool createMissing);

} // namespace ado::detail
