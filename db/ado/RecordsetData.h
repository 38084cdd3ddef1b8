#pragma once

#include "db/ado/Provider.h"
#include "db/ado/ResultSet.h"
#include "db/ado/RowWriter.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace ado::detail {

// The state behind a Recordset and its Fields: the fetched rows, the cursor, and the edits of the
// current row (its original values, which fields changed, the chunk positions). Every accessor throws
// ado::Error when the recordset is closed or has no current row.
class RecordsetData {
public:
    // `provider` stores updates; without one (or `readOnly`) the fields cannot be changed. `primaryKeys`
    // may hold the keys already looked up for the result's tables.
    void assign(ResultSet result, std::weak_ptr<Provider> provider, bool readOnly,
                PrimaryKeys primaryKeys = {});
    void close();
    bool isOpen() const { return open_; }

    qint64 rowCount() const;
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext();

    int columnCount() const;
    int indexOf(const QString& name) const;
    const ColumnInfo& column(int index) const;

    QVariant value(int column) const; // as the caller sees it (a bit column as ado::Boolean)
    const QVariant& rawValue(int column) const;
    void setValue(int column, const QVariant& value);
    void appendChunk(int column, const QByteArray& bytes);
    // Appends `size` bytes that `fill` writes into the value's storage; false (nothing changed) when
    // `fill` does.
    bool appendChunk(int column, qint64 size, const std::function<bool(char* into)>& fill);
    void reserveChunks(int column, qint64 size);
    QByteArray getChunk(int column, qint64 length);
    qint64 actualSize(int column) const;

    // Stores the changed fields of the current row; a no-op when nothing changed.
    void update();
    void cancelUpdate(); // puts the current row back as it was read

    // For the row writer: what the current row held when it was read (Null for a replaced binary value
    // that the primary key made needless to keep).
    const QVariant& originalValue(int column) const;
    bool isChanged(int column) const { return changed_[static_cast<size_t>(column)] != 0; }

private:
    void requireOpen() const;
    void requireCurrentRow() const;
    void requireWritable() const;
    qsizetype cellIndex(int column) const; // of the current row
    void checkColumn(int column) const;
    void beginEdit();
    void resetRowState();
    void storePendingEdits();
    void releaseReplacedOriginal(int column);
    void readBackReleasedOriginals();

    bool open_ = false;
    bool readOnly_ = false;
    std::weak_ptr<Provider> provider_;
    ResultSet result_;
    mutable PrimaryKeys primaryKeys_; // of the result's tables, looked up when first needed
    QHash<QString, int> indexByName_; // lower-cased names; the first column of a name wins
    qint64 position_ = 0;

    bool edited_ = false;
    std::vector<QVariant> original_;  // the current row as read, kept once it is edited
    std::vector<char> changed_;       // per column
    std::vector<char> released_;      // per column: its original was let go, CancelUpdate reads it back
    std::vector<char> appending_;     // per column: a chunk was appended since the row was read
    std::vector<qint64> reserved_;    // per column: room for the value that the next first chunk starts
    std::vector<qint64> chunkOffset_; // per column: where the next GetChunk reads
};

} // namespace ado::detail
