// The schema cases through the ODBC provider with the SQLite3 ODBC driver.
#include "tests/db/DbOperSchemaCases.h"

namespace dbschema {

INSTANTIATE_TEST_SUITE_P(Odbc, Schema, testing::Values(dbcore::Engine::Odbc), dbcore::engineName);

} // namespace dbschema
