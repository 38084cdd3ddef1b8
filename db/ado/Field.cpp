#include "db/ado/Field.h"

#include "db/ado/RecordsetData.h"

#include <utility>

namespace ado {

Field::Field(std::shared_ptr<detail::RecordsetData> data, int index)
    : data_(std::move(data)), index_(index) {}

QString Field::Name() const {
    return data_->column(index_).name;
}

DataTypeEnum Field::Type() const {
    return data_->column(index_).type;
}

QVariant Field::Value() const {
    return data_->value(index_);
}

bool Field::IsNull() const {
    return !data_->rawValue(index_).isValid();
}

void Field::setValue(const QVariant& value) {
    data_->setValue(index_, value);
}

qint64 Field::ActualSize() const {
    return data_->actualSize(index_);
}

QByteArray Field::GetChunk(qint64 length) const {
    return data_->getChunk(index_, length);
}

void Field::AppendChunk(const QByteArray& bytes) {
    data_->appendChunk(index_, bytes);
}

bool Field::AppendChunks(qint64 count, qint64 chunkSize, const std::function<bool(char* into)>& fill) {
    // One chunk after another extend the value by their bytes, so a run of them is one longer chunk.
    return data_->appendChunk(index_, qMax<qint64>(count, 0) * qMax<qint64>(chunkSize, 0), fill);
}

void Field::ReserveChunks(qint64 size) {
    data_->reserveChunks(index_, size);
}

} // namespace ado
