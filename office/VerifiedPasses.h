#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantList>

namespace office {

class Database;
class PassCheck;

// Which of the candidates marked passed the department's signature stands behind (PassCheck), checked
// for the whole list at one moment: the office's lists, counts and exports take a pass only when it
// does, and show the others as 未验证. The signature check cannot be made in SQL, so the database's
// lists take its outcome from here: a pass without a signature is 未验证 by its blank 签名, one whose
// signature does not verify by its row's key (CandidateQuery::rowKey) in failing(). Nothing the client
// can write counts here: only what verified with the key when the list was read.
class VerifiedPasses {
public:
    // Nothing checked: every pass counts, as without Model/Office.pub.
    VerifiedPasses() = default;

    // Reads Model/Office.pub and, when it exists, checks the stored signature of every candidate marked
    // passed whose 签名 is not blank, over his row as it is now. Throws ado::Error.
    static VerifiedPasses read(Database& database);
    // Checks candidate `id`'s pass anew, with Model/Office.pub read anew, after a change to his row (a
    // decision): the others keep the outcome of read(). Nothing is checked when read() checked nothing.
    // Throws ado::Error.
    void recheck(Database& database, const QString& id);

    // Passes are checked (Model/Office.pub exists).
    bool checks() const { return checks_; }
    // Whether the pass of candidate `id`, read with 签名 `storedSignature`, counts: always when nothing
    // is checked, else only when exactly that signature verified over his row.
    bool vouchesFor(const QString& id, const QString& storedSignature) const;
    // The keys (CandidateQuery::rowKey) of the candidates marked passed whose non-blank 签名 did not
    // verify.
    const QSet<QString>& failing() const { return failing_; }

private:
    // Checks the passed candidates with a non-blank 签名 that `condition` (" and ...", over 考生) lets
    // through, with `values` for its parameters.
    void check(Database& database, const PassCheck& check, const QString& condition,
               const QVariantList& values);

    bool checks_ = false;
    QHash<QString, QString> verified_; // identity number: the 签名 that verified
    QSet<QString> failing_;            // row keys
};

} // namespace office
