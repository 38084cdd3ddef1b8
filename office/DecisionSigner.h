#pragma once

#include "office/Result.h"
#include "office/SigningKey.h"
#include "registration/TicketPayload.h"

#include <QString>
#include <optional>

namespace ado {
class Connection;
class Recordset;
} // namespace ado

namespace office {

// Signs the office's decisions: when a candidate passes and when he is seated, the TicketPayload of
// his row as it then is goes into 考生.签名 with the department's signature; a failed review withdraws
// it. Without a key decisions are stored unsigned, which is allowed only while the office's program
// folder has no Model/Office.pub (no key pair has been made).
class DecisionSigner {
public:
    DecisionSigner() = default;
    explicit DecisionSigner(SigningKey key) : key_(std::move(key)) {}
    // Without a key, for a program that is given one otherwise than qinglan-admin: `howToGiveKey` ends
    // the refusal of ready() ("请用 --key 文件 或设置 QINGLAN_OFFICE_KEY 指定签名密钥。" by default).
    static DecisionSigner withoutKey(QString howToGiveKey);

    // Before a decision: refuses to decide unsigned once Office.pub exists, and a key that is not the
    // one Office.pub belongs to.
    Result<void> ready() const;
    // A key was given: the decisions are signed.
    bool hasKey() const { return key_.has_value(); }
    // How this program is given a key, for a refusal without one (see withoutKey).
    const QString& howToGiveKey() const { return howToGiveKey_; }

    class Batch;
    // The signer for the decisions of one transaction (see Batch). Throws ado::Error.
    Batch batch(ado::Connection& connection) const;

    // Inside the decision's transaction: the row keeps no signature. Throws ado::Error.
    static void withdraw(ado::Connection& connection, const QString& id);

    // 参数 考试日期 as it is now: the exam date that every payload carries. Throws ado::Error.
    // It is read with the client's own statement, the name written as a plain literal, so that the
    // date signed is the date the client reads. On SQL Server a plain literal keeps the name only under
    // a code page that holds its characters; a bound name (ExamParameters::value) matches under any.
    static QString examDate(ado::Connection& connection);

    // What is signed of a candidate's row, and the stored 签名 text.
    struct Row {
        registration::TicketPayload payload;
        QString storedSignature;
    };
    // The Row of the candidate as it is now, with exam date `examDate`; nullopt when there is no such
    // candidate. Throws ado::Error.
    static std::optional<Row> rowNow(ado::Connection& connection, const QString& id, const QString& examDate);
    // The same with 考试日期 read now, for a caller that reads one row at a time over a long run (the
    // door check), during which the date may change.
    static std::optional<Row> rowNow(ado::Connection& connection, const QString& id);
    // The Row of the current row of a statement that selects TicketPayload::rowColumns(), with exam date
    // `examDate`. Throws ado::Error.
    static Row rowOf(const ado::Recordset& rs, const QString& examDate);
    // TicketPayload::rowColumns() but the photo, whose digest the office keeps (PhotoDigest).
    static QStringList rowColumnsWithoutPhoto();
    // The Row of the current row of a statement that selects rowColumnsWithoutPhoto(), the photo's
    // digest read with PhotoDigest. Throws ado::Error.
    static Row rowWithoutPhoto(ado::Connection& connection, const ado::Recordset& rs,
                               const QString& examDate);

private:
    std::optional<SigningKey> key_;
    QString howToGiveKey_ = QStringLiteral("请用 --key 文件 或设置 QINGLAN_OFFICE_KEY 指定签名密钥。");
};

// The signer inside one decision's transaction. 考试日期 goes into every payload; the batch reads it
// once, when it is made (and only with a key: without one nothing is signed or checked), for every
// row it signs or checks. A batch lives no longer than its transaction, so the next decision reads
// the date as it is then: the office may have changed it in between.
class DecisionSigner::Batch {
public:
    // The exam date that the rows this batch checks are read with; nullopt without a key.
    const std::optional<QString>& examDate() const { return examDate_; }
    // Whether the department stands behind a candidate's row, read inside this transaction with
    // examDate(): its stored signature verifies with the key. Review columns set to passed by hand carry
    // none, so seating asks this before it signs a seat. Always true without a key (nothing is signed).
    bool vouchesFor(const std::optional<Row>& row) const;
    // Signs the candidate's row as it is now (nothing without a key). Throws ado::Error, and Refusal
    // for a row whose payload holds text that is not valid Unicode (TicketPayload::invalidText).
    void sign(const QString& id) const;
    // Signs `row`, the candidate's row as this transaction has read it with examDate() (nothing without
    // a key): what a decision checked is what it signs. Throws ado::Error.
    void sign(const QString& id, const Row& row) const;

private:
    friend class DecisionSigner;
    Batch(const std::optional<SigningKey>& key, ado::Connection& connection);

    const std::optional<SigningKey>& key_;
    ado::Connection& connection_;
    std::optional<QString> examDate_;
};

} // namespace office
