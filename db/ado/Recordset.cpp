#include "db/ado/Recordset.h"

#include "db/ado/Connection.h"
#include "db/ado/RecordsetData.h"
#include "db/ado/RowWriter.h"

#include <utility>

namespace ado {

Recordset::Recordset() : data_(std::make_shared<detail::RecordsetData>()) {}

Recordset::~Recordset() = default;

void Recordset::setCursorLocation(CursorLocationEnum) {}

void Recordset::Open(const QString& source, Connection& activeConnection, CursorTypeEnum,
                     LockTypeEnum lockType, const QVariantList& parameters) {
    if (data_->isOpen())
        Close();
    std::shared_ptr<detail::Provider> provider;
    detail::ResultSet result =
        activeConnection.query(detail::Command{source, parameters, {}, deferBinaryValues_}, provider);
    // A value left unread is read from its row by the primary key; without one it must be read now.
    detail::PrimaryKeys primaryKeys;
    if (deferBinaryValues_ && provider &&
        !detail::RowWriter(*provider, result.columns, primaryKeys).canReadDeferred())
        result = activeConnection.query(detail::Command{source, parameters, {}}, provider);
    data_->assign(std::move(result), provider, lockType == adLockReadOnly, std::move(primaryKeys));
}

void Recordset::ForEachRow(const QString& source, Connection& activeConnection,
                           const QVariantList& parameters, qint64 rowsPerBatch,
                           const std::function<void(const Recordset&)>& row) {
    if (data_->isOpen())
        Close();
    struct Closing {
        Recordset& recordset;
        ~Closing() { recordset.Close(); }
    } const closing{*this};
    activeConnection.queryInBatches(
        detail::Command{source, parameters, {}}, qMax<qint64>(rowsPerBatch, 1),
        [&](detail::ResultSet& batch) {
            // The batch's cells move in; the engine fills a fresh list next.
            data_->assign(detail::ResultSet{batch.columns, std::move(batch.cells)}, {}, true);
            for (; !data_->eof(); data_->moveNext())
                row(*this);
            data_->close();
        });
}

ObjectStateEnum Recordset::State() const {
    return data_->isOpen() ? adStateOpen : adStateClosed;
}

void Recordset::Close() {
    data_->close();
}

bool Recordset::Eof() const {
    return data_->eof();
}

bool Recordset::Bof() const {
    return data_->bof();
}

qint64 Recordset::RecordCount() const {
    return data_->rowCount();
}

void Recordset::MoveFirst() {
    data_->moveFirst();
}

void Recordset::MoveNext() {
    data_->moveNext();
}

int Recordset::FieldCount() const {
    return data_->columnCount();
}

Field Recordset::Fields(int index) const {
    data_->column(index);
    return Field(data_, index);
}

Field Recordset::Fields(const QString& name) const {
    return Field(data_, data_->indexOf(name));
}

void Recordset::Update() {
    data_->update();
}

void Recordset::CancelUpdate() {
    data_->cancelUpdate();
}

void Recordset::assign(detail::ResultSet result) {
    if (data_->isOpen())
        Close();
    data_->assign(std::move(result), {}, true);
}

} // namespace ado
