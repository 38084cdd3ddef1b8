#pragma once

#include "db/ado/Field.h"
#include "db/ado/Types.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

namespace ado {

class Connection;

namespace detail {
struct ResultSet;
}

// A client-side recordset: Open runs the statement and fetches every row, so RecordCount is exact.
// Fields are read and changed on the current row; Update writes the changed fields of the current
// row back into its base table, finding the row by its key (the primary key when the table declares
// one, else the original values of the selected non-binary columns) and failing when no row matched.
// Every operation throws ado::Error on failure.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    void setCursorLocation(CursorLocationEnum location); // always client-side; kept for the callers' form
    // For a recordset opened to replace binary values: the engine may leave the stored ones unread (the
    // embedded one does), which spares reading a large photo only to overwrite it. A field left unread
    // is read from its row when it is first read. Takes effect at the next Open.
    void setDeferBinaryValues(bool defer) { deferBinaryValues_ = defer; }
    // Runs `source` on the open connection; `parameters` bind to its "?" placeholders in order. With
    // adLockReadOnly the fields cannot be changed; every other lock type allows changes and Update.
    void Open(const QString& source, Connection& activeConnection, CursorTypeEnum cursorType = adOpenDynamic,
              LockTypeEnum lockType = adLockOptimistic, const QVariantList& parameters = {});
    // For results of any length: runs `source` read-only and calls `row` on each of its rows in turn,
    // with the recordset on that row. The rows are fetched `rowsPerBatch` at a time as `row` gets
    // to them, so that only one batch is held; the recordset is closed afterwards.
    void ForEachRow(const QString& source, Connection& activeConnection, const QVariantList& parameters,
                    qint64 rowsPerBatch, const std::function<void(const Recordset&)>& row);
    ObjectStateEnum State() const;
    void Close();

    bool Eof() const; // past the last row (also when there are no rows)
    bool Bof() const; // before the first row (also when there are no rows)
    qint64 RecordCount() const;
    void MoveFirst();
    void MoveNext();

    int FieldCount() const;
    Field Fields(int index) const;           // by position, from 0
    Field Fields(const QString& name) const; // by name, case-insensitive as SQL names are

    // Stores the changed fields of the current row. Moving to another row stores them as well.
    void Update();
    void CancelUpdate(); // puts the changed fields of the current row back as they were read

private:
    friend class Connection;
    void assign(detail::ResultSet result); // a read-only result built by the connection
    std::shared_ptr<detail::RecordsetData> data_;
    bool deferBinaryValues_ = false;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

} // namespace ado
