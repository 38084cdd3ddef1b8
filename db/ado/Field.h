#pragma once

#include "db/ado/Boolean.h"
#include "db/ado/Types.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace ado {

namespace detail {
class RecordsetData;
}

// One column of a recordset, seen on the recordset's current row. A Field is a light handle: copies
// refer to the same column of the same recordset, and it stays valid while the recordset lives.
// Every operation throws ado::Error on failure (no current row, recordset closed).
class Field {
public:
    Field(std::shared_ptr<detail::RecordsetData> data, int index);

    QString Name() const;
    DataTypeEnum Type() const; // the column's ADO data-type code
    int Index() const { return index_; }

    // The value on the current row: an invalid QVariant for Null (told apart from an empty QString),
    // ado::Boolean for boolean columns (toBool() gives the flag, toString() "True" / "False"),
    // qlonglong / double for numbers, QString for text (dates as the engine's text), QByteArray for
    // binary columns.
    QVariant Value() const;
    bool IsNull() const;
    // Changes the value on the current row; Recordset::Update stores it. An invalid QVariant is Null.
    void setValue(const QVariant& value);

    // Length of the value in bytes: a binary value's own, any other value's text in UTF-8; 0 for Null.
    qint64 ActualSize() const;
    // The next `length` bytes of the value (as ActualSize counts them), from where the previous call on
    // this row stopped; empty at the end.
    QByteArray GetChunk(qint64 length) const;
    // The first chunk after the row was read (or after setValue) replaces the value, later ones extend
    // it; amortised O(1) per byte.
    void AppendChunk(const QByteArray& bytes);
    // As `count` calls of AppendChunk with `chunkSize` bytes each, whose bytes `fill` writes at once
    // straight into the value's storage: a reader needs no buffer of its own to copy from. When `fill`
    // returns false, nothing is appended and the field stays as it was; the result is false then.
    bool AppendChunks(qint64 count, qint64 chunkSize, const std::function<bool(char* into)>& fill);
    // Makes room for `size` bytes in the value that the chunks build (the next AppendChunk's value, or
    // the one being appended to), so that a value whose length is known is allocated once instead of
    // growing. Changes nothing that the field shows.
    void ReserveChunks(qint64 size);

private:
    std::shared_ptr<detail::RecordsetData> data_;
    int index_;
};

} // namespace ado
