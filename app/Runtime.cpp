#include "app/Runtime.h"

#include "db/DbOper.h"

namespace Runtime {

DbOper& Db() {
    static DbOper db;
    return db;
}

} // namespace Runtime
