#pragma once

#include "db/ado/LinkFailure.h"

#include <QString>

namespace ado::detail::odbc {

// What an ODBC failure's SQLSTATE says about the link to the server (the list is in the source).
LinkFailure linkFailureOfState(const QString& sqlState);

} // namespace ado::detail::odbc
