#include "office/DecisionSigner.h"

#include "db/ado/Recordset.h"
#include "db/ado/ValueText.h"
#include "office/Guarded.h"
#include "office/PhotoDigest.h"
#include "office/RegistrationSchema.h"
#include "office/Statements.h"
#include "registration/DecisionSignature.h"
#include "registration/TicketCode.h"

#include <QFileInfo>

namespace office {

DecisionSigner DecisionSigner::withoutKey(QString howToGiveKey) {
    DecisionSigner signer;
    signer.howToGiveKey_ = std::move(howToGiveKey);
    return signer;
}

Result<void> DecisionSigner::ready() const {
    const QString publicFile = registration::PublicKey::path();
    if (!key_) {
        if (QFileInfo::exists(publicFile))
            return Failure{QStringLiteral("已有 %1，审核（通过或未通过）和安排座位都须持有签名密钥：%2")
                               .arg(publicFile, howToGiveKey_)};
        return {};
    }
    const std::optional<registration::PublicKey> installed = registration::PublicKey::read(publicFile);
    if (!installed)
        return Failure{QStringLiteral("无法读取公钥 %1：先用 keygen 生成密钥。").arg(publicFile)};
    if (installed->bytes() != key_->publicKey().bytes())
        return Failure{QStringLiteral("签名密钥与 %1 不是一对，未做任何更改。").arg(publicFile)};
    return {};
}

QString DecisionSigner::examDate(ado::Connection& connection) {
    return statements::text(
        statements::scalar(connection, QStringLiteral("select 值 from 参数 where 名称 = '考试日期'")));
}

std::optional<DecisionSigner::Row> DecisionSigner::rowNow(ado::Connection& connection, const QString& id,
                                                          const QString& examDate) {
    static const QString query =
        QStringLiteral("select ") + rowColumnsWithoutPhoto().join(QStringLiteral(", ")) +
        QStringLiteral(" from 考生 left join 考场 on 考生.考场编号 = 考场.编号 where 考生.身份证号码 = ?");
    std::optional<Row> row;
    statements::forEachRow(connection, query, {id}, [&](const ado::Recordset& rs) {
        row = rowWithoutPhoto(connection, rs, examDate);
    });
    return row;
}

QStringList DecisionSigner::rowColumnsWithoutPhoto() {
    QStringList columns = registration::TicketPayload::rowColumns();
    columns.removeAll(QStringLiteral("考生.照片"));
    return columns;
}

DecisionSigner::Row DecisionSigner::rowWithoutPhoto(ado::Connection& connection, const ado::Recordset& rs,
                                                    const QString& examDate) {
    const auto column = [&](const QString& name) { return ado::valueText(rs.Fields(name).Value()); };
    Row row{registration::TicketPayload::fromRow(examDate, column, QByteArray()),
            column(QStringLiteral("签名"))};
    row.payload.photoDigest = PhotoDigest::of(connection, row.payload.id);
    return row;
}

DecisionSigner::Row DecisionSigner::rowOf(const ado::Recordset& rs, const QString& examDate) {
    // The text form the client reads fields with, so that both sides build the same payload.
    const auto column = [&](const QString& name) { return ado::valueText(rs.Fields(name).Value()); };
    return Row{registration::TicketPayload::fromRow(examDate, column,
                                                    rs.Fields(QStringLiteral("照片")).Value().toByteArray()),
               column(QStringLiteral("签名"))};
}

std::optional<DecisionSigner::Row> DecisionSigner::rowNow(ado::Connection& connection, const QString& id) {
    return rowNow(connection, id, examDate(connection));
}

DecisionSigner::Batch DecisionSigner::batch(ado::Connection& connection) const {
    return Batch(key_, connection);
}

DecisionSigner::Batch::Batch(const std::optional<SigningKey>& key, ado::Connection& connection)
    : key_(key), connection_(connection) {
    if (key_)
        examDate_ = DecisionSigner::examDate(connection);
}

bool DecisionSigner::Batch::vouchesFor(const std::optional<Row>& row) const {
    if (!key_)
        return true;
    const std::optional<QByteArray> signature =
        row ? registration::DecisionSignature::fromStored(row->storedSignature) : std::nullopt;
    return signature &&
           registration::TicketCode{row->payload.canonical(), *signature}.verified(key_->publicKey());
}

void DecisionSigner::Batch::sign(const QString& id) const {
    if (!key_)
        return;
    if (const std::optional<Row> row = rowNow(connection_, id, *examDate_))
        sign(id, *row);
}

void DecisionSigner::Batch::sign(const QString& id, const Row& row) const {
    if (!key_)
        return;
    if (const std::optional<QString> column = row.payload.invalidText())
        throw Refusal{Failure{QStringLiteral("考生 %1 的%2含有无效的字符（不成对的代理项），无法签名，"
                                             "未做任何更改。")
                                  .arg(id, *column)}};
    statements::execute(connection_,
                        QStringLiteral("update %1 set 签名 = ? where 身份证号码 = ?")
                            .arg(RegistrationSchema::candidateRows(connection_)),
                        {registration::DecisionSignature::stored(key_->sign(row.payload.canonical())), id});
}

void DecisionSigner::withdraw(ado::Connection& connection, const QString& id) {
    statements::execute(connection,
                        QStringLiteral("update %1 set 签名 = null where 身份证号码 = ?")
                            .arg(RegistrationSchema::candidateRows(connection)),
                        {id});
}

} // namespace office
