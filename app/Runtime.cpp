#include "app/Runtime.h"

#include "db/DbOper.h"

namespace Runtime {

DbOper& db() {
    static DbOper db;
    return db;
}

} // namespace Runtime
