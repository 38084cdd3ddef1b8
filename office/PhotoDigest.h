#pragma once

#include <QString>

namespace ado {
class Connection;
}

namespace office {

// The digest of a candidate's stored photo as a ticket's payload carries it (TicketPayload::digestOf):
// empty when he has no photo. On the embedded engine the office keeps it in 照片摘要, whose row the
// triggers of 考生照片 delete at every change of the photo: a missing one is worked out from the photo
// as stored and kept, so that the photo is read and hashed once per change, not at every check and
// signature of the row. On the servers the photo is read and hashed each time.
class PhotoDigest {
public:
    // Throws ado::Error.
    static QString of(ado::Connection& connection, const QString& id);
    // On the embedded engine, works out and keeps the digest of every photo that has none (init-db, so
    // that the photos it moved are not read again at the first seating). Throws ado::Error.
    static void keepMissing(ado::Connection& connection);
};

} // namespace office
