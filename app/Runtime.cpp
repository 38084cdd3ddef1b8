#include "app/Runtime.h"

#include "db/DbOper.h"

namespace app::Runtime {

DbOper& db() {
    static DbOper db;
    return db;
}

} // namespace app::Runtime
