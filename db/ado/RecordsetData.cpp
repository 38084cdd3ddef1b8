#include "db/ado/RecordsetData.h"

#include "db/ado/Boolean.h"
#include "db/ado/Error.h"
#include "db/ado/Messages.h"
#include "db/ado/RowWriter.h"

#include <algorithm>
#include <utility>

namespace ado::detail {

namespace {

// A boolean column's raw value (an integer, or the text "True"/"False" that a text literal stored)
// as ado::Boolean; anything else stays as it is.
QVariant asBoolean(const QVariant& raw) {
    switch (raw.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return booleanVariant(raw.toLongLong() != 0);
    case QMetaType::Double:
        return booleanVariant(raw.toDouble() != 0.0);
    case QMetaType::QString: {
        const QString text = raw.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1"))
            return booleanVariant(true);
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
            return booleanVariant(false);
        return raw;
    }
    default:
        return raw;
    }
}

// The bytes of a value as ActualSize and GetChunk see them: binary values as they are, everything
// else as its text in UTF-8.
QByteArray bytesOf(const QVariant& value) {
    if (!value.isValid())
        return {};
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return value.toString().toUtf8();
}

} // namespace

void RecordsetData::assign(ResultSet result, std::weak_ptr<Provider> provider, bool readOnly,
                           PrimaryKeys primaryKeys) {
    result_ = std::move(result);
    primaryKeys_ = std::move(primaryKeys);
    readOnly_ = readOnly;
    provider_ = std::move(provider);
    indexByName_.clear();
    for (int i = 0; i < static_cast<int>(result_.columns.size()); ++i) {
        const QString key = result_.columns[static_cast<size_t>(i)].name.toLower();
        if (!indexByName_.contains(key))
            indexByName_.insert(key, i);
    }
    const size_t n = result_.columns.size();
    changed_.assign(n, 0);
    released_.assign(n, 0);
    appending_.assign(n, 0);
    reserved_.assign(n, 0);
    chunkOffset_.assign(n, 0);
    original_.clear();
    edited_ = false;
    position_ = 0;
    open_ = true;
}

void RecordsetData::close() {
    open_ = false;
    result_ = {};
    primaryKeys_ = {};
    indexByName_.clear();
    original_.clear();
    changed_.clear();
    released_.clear();
    appending_.clear();
    reserved_.clear();
    chunkOffset_.clear();
    edited_ = false;
    position_ = 0;
    provider_.reset();
}

void RecordsetData::requireOpen() const {
    if (!open_)
        throw Error(messages::recordsetClosed());
}

qint64 RecordsetData::rowCount() const {
    requireOpen();
    return result_.rowCount();
}

bool RecordsetData::eof() const {
    requireOpen();
    return position_ >= result_.rowCount();
}

bool RecordsetData::bof() const {
    requireOpen();
    return position_ < 0 || result_.rowCount() == 0;
}

void RecordsetData::moveFirst() {
    requireOpen();
    storePendingEdits();
    position_ = 0;
    resetRowState();
}

void RecordsetData::moveNext() {
    requireOpen();
    if (position_ >= result_.rowCount())
        throw Error(messages::noCurrentRow());
    storePendingEdits();
    ++position_;
    resetRowState();
}

int RecordsetData::columnCount() const {
    requireOpen();
    return static_cast<int>(result_.columns.size());
}

int RecordsetData::indexOf(const QString& name) const {
    requireOpen();
    const auto found = indexByName_.constFind(name.toLower());
    if (found == indexByName_.constEnd())
        throw Error(messages::fieldNotFound());
    return found.value();
}

void RecordsetData::checkColumn(int column) const {
    requireOpen();
    if (column < 0 || column >= static_cast<int>(result_.columns.size()))
        throw Error(messages::fieldNotFound());
}

const ColumnInfo& RecordsetData::column(int index) const {
    checkColumn(index);
    return result_.columns[static_cast<size_t>(index)];
}

void RecordsetData::requireWritable() const {
    if (readOnly_)
        throw Error(messages::readOnly());
}

void RecordsetData::requireCurrentRow() const {
    requireOpen();
    if (position_ < 0 || position_ >= result_.rowCount())
        throw Error(messages::noCurrentRow());
}

qsizetype RecordsetData::cellIndex(int column) const {
    checkColumn(column);
    requireCurrentRow();
    return static_cast<qsizetype>(position_) * static_cast<qsizetype>(result_.columns.size()) + column;
}

const QVariant& RecordsetData::rawValue(int column) const {
    const qsizetype at = cellIndex(column);
    if (isUnread(result_.cells[at])) {
        // A deferred value is read from its row the first time it is needed; the cell keeps it.
        const std::shared_ptr<Provider> provider = provider_.lock();
        if (!provider)
            throw Error(messages::connectionClosed());
        const_cast<ResultSet&>(result_).cells[at] =
            RowWriter(*provider, result_.columns, primaryKeys_).readStored(*this, column);
    }
    return result_.cells[at];
}

QVariant RecordsetData::value(int column) const {
    const QVariant& raw = rawValue(column);
    if (result_.columns[static_cast<size_t>(column)].type == adBoolean)
        return asBoolean(raw);
    return raw;
}

const QVariant& RecordsetData::originalValue(int column) const {
    if (!edited_)
        return rawValue(column);
    checkColumn(column);
    return original_[static_cast<size_t>(column)];
}

void RecordsetData::beginEdit() {
    if (edited_)
        return;
    const qsizetype first = cellIndex(0);
    original_.assign(result_.cells.begin() + first, result_.cells.begin() + first + columnCount());
    edited_ = true;
}

void RecordsetData::setValue(int column, const QVariant& value) {
    const qsizetype at = cellIndex(column);
    requireWritable();
    beginEdit();
    result_.cells[at] = value;
    releaseReplacedOriginal(column);
    changed_[static_cast<size_t>(column)] = 1;
    appending_[static_cast<size_t>(column)] = 0;
    reserved_[static_cast<size_t>(column)] = 0;
    chunkOffset_[static_cast<size_t>(column)] = 0;
}

void RecordsetData::appendChunk(int column, const QByteArray& bytes) {
    appendChunk(column, bytes.size(), [&bytes](char* into) {
        std::copy(bytes.cbegin(), bytes.cend(), into);
        return true;
    });
}

bool RecordsetData::appendChunk(int column, qint64 size, const std::function<bool(char* into)>& fill) {
    const qsizetype at = cellIndex(column);
    requireWritable();
    const qsizetype length = static_cast<qsizetype>(qMax<qint64>(size, 0));
    QVariant& cell = result_.cells[at];
    const size_t c = static_cast<size_t>(column);
    if (!appending_[c] || cell.typeId() != QMetaType::QByteArray) {
        QByteArray first;
        first.reserve(std::max<qsizetype>({static_cast<qsizetype>(reserved_[c]), length * 2, 4096}));
        first.resize(length);
        if (!fill(first.data()))
            return false;
        beginEdit();
        result_.cells[at] = QVariant(std::move(first));
        releaseReplacedOriginal(column);
        appending_[c] = 1;
        reserved_[c] = 0;
    } else {
        // Extends the stored array in place: QByteArray grows geometrically, so appending is
        // amortised O(1) per byte instead of a copy of the whole value per chunk.
        QByteArray& value = *static_cast<QByteArray*>(cell.data());
        const qsizetype before = value.size();
        value.resize(before + length);
        if (!fill(value.data() + before)) {
            value.resize(before);
            return false;
        }
    }
    changed_[c] = 1;
    chunkOffset_[c] = 0;
    return true;
}

void RecordsetData::reserveChunks(int column, qint64 size) {
    const qsizetype at = cellIndex(column);
    requireWritable();
    const size_t c = static_cast<size_t>(column);
    QVariant& cell = result_.cells[at];
    if (appending_[c] && cell.typeId() == QMetaType::QByteArray)
        static_cast<QByteArray*>(cell.data())->reserve(static_cast<qsizetype>(size));
    else
        reserved_[c] = qMax<qint64>(size, 0);
}

QByteArray RecordsetData::getChunk(int column, qint64 length) {
    const QByteArray bytes = bytesOf(rawValue(column));
    qint64& offset = chunkOffset_[static_cast<size_t>(column)];
    if (length <= 0 || offset >= bytes.size())
        return {};
    const QByteArray chunk = bytes.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
    offset += chunk.size();
    return chunk;
}

qint64 RecordsetData::actualSize(int column) const {
    const QVariant& raw = rawValue(column);
    if (raw.typeId() == QMetaType::QByteArray)
        return raw.toByteArray().size();
    return bytesOf(raw).size();
}

// A large binary value kept as the row's original, next to its replacement and the engine's copy of
// the new record, would make an update need three times the value's size; when the primary key finds
// the row, the replaced binary value is let go and CancelUpdate reads it back from the table.
void RecordsetData::releaseReplacedOriginal(int column) {
    const size_t c = static_cast<size_t>(column);
    if (released_[c] || !original_[c].isValid())
        return;
    const std::shared_ptr<Provider> provider = provider_.lock();
    if (!provider || RowWriter(*provider, result_.columns, primaryKeys_).needsOriginal(column))
        return;
    original_[c] = QVariant();
    released_[c] = 1;
}

void RecordsetData::readBackReleasedOriginals() {
    const std::shared_ptr<Provider> provider = provider_.lock();
    for (size_t c = 0; c < released_.size(); ++c) {
        if (!released_[c])
            continue;
        if (!provider)
            throw Error(messages::connectionClosed());
        original_[c] =
            RowWriter(*provider, result_.columns, primaryKeys_).readStored(*this, static_cast<int>(c));
        released_[c] = 0;
    }
}

void RecordsetData::cancelUpdate() {
    requireOpen();
    if (edited_) {
        readBackReleasedOriginals();
        const qsizetype first = static_cast<qsizetype>(position_) * columnCount();
        std::copy(original_.begin(), original_.end(), result_.cells.begin() + first);
    }
    resetRowState();
}

void RecordsetData::resetRowState() {
    edited_ = false;
    original_.clear();
    std::fill(changed_.begin(), changed_.end(), 0);
    std::fill(released_.begin(), released_.end(), 0);
    std::fill(appending_.begin(), appending_.end(), 0);
    std::fill(reserved_.begin(), reserved_.end(), 0);
    std::fill(chunkOffset_.begin(), chunkOffset_.end(), 0);
}

void RecordsetData::storePendingEdits() {
    if (edited_ && position_ >= 0 && position_ < result_.rowCount())
        update();
}

void RecordsetData::update() {
    requireCurrentRow();
    if (!edited_)
        return;
    const std::shared_ptr<Provider> provider = provider_.lock();
    if (!provider)
        throw Error(messages::connectionClosed());
    RowWriter(*provider, result_.columns, primaryKeys_).write(*this);
    resetRowState();
}

} // namespace ado::detail
