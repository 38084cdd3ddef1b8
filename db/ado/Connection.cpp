#include "db/ado/Connection.h"

#include "db/ado/Error.h"
#include "db/ado/Messages.h"
#include "db/ado/ProviderFactory.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <optional>
#include <utility>

namespace ado {

Connection::Connection() = default;

Connection::~Connection() = default;

void Connection::setConnectionString(const QString& connectionString) {
    connectionString_ = connectionString;
}

QString Connection::ConnectionString() const {
    return connectionString_;
}

void Connection::setConnectionTimeout(int seconds) {
    timeoutSeconds_ = seconds;
}

void Connection::setCommandTimeout(int seconds) {
    commandTimeoutSeconds_ = seconds;
    applyTimeouts();
}

int Connection::CommandTimeout() const {
    return commandTimeoutSeconds_;
}

void Connection::setLockTimeout(int seconds) {
    lockTimeoutSeconds_ = seconds;
    applyTimeouts();
}

void Connection::applyTimeouts() {
    if (provider_)
        provider_->setTimeouts(commandTimeoutSeconds_, lockTimeoutSeconds_);
}

int Connection::LockTimeout() const {
    return lockTimeoutSeconds_;
}

void Connection::setIdleRelease(int seconds) {
    idleReleaseSeconds_ = qMax(seconds, 0);
    watchIdleness();
}

void Connection::watchIdleness() {
    if (idleReleaseSeconds_ <= 0 || !provider_) {
        if (idleTimer_)
            idleTimer_->stop();
        return;
    }
    const ServerKind kind = provider_->serverKind();
    if (kind != ServerKind::SqlServer && kind != ServerKind::PostgreSql)
        return;
    if (!idleTimer_) {
        if (!QAbstractEventDispatcher::instance())
            return; // no event loop to wait in
        idleTimer_ = std::make_unique<QTimer>();
        idleTimer_->setSingleShot(true);
        QObject::connect(idleTimer_.get(), &QTimer::timeout, idleTimer_.get(), [this] { releaseIdleLink(); });
    }
    idleTimer_->start(idleReleaseSeconds_ * 1000);
}

void Connection::releaseIdleLink() {
    if (!provider_ || inTransaction_)
        return; // a transaction keeps its link; its end waits again
    releasedKind_ = provider_->serverKind();
    provider_.reset();
    released_ = true;
}

void Connection::openReleasedLink() {
    if (!released_)
        return;
    released_ = false; // a failed open leaves the connection closed
    Open();
}

void Connection::setCreateMissingDatabase(bool create) {
    createMissing_ = create;
}

void Connection::Open() {
    if (provider_)
        throw Error(QStringLiteral("连接已经打开，不能再次打开。"));
    std::shared_ptr<detail::Provider> opened =
        detail::openProvider(connectionString_, timeoutSeconds_, createMissing_);
    opened->setTimeouts(commandTimeoutSeconds_, lockTimeoutSeconds_);
    if (!linkOpening_.isEmpty())
        opened->query(detail::Command{linkOpening_, linkOpeningParameters_, {}});
    opened->setObserver(observer_);
    provider_ = std::move(opened);
    watchIdleness();
}

ObjectStateEnum Connection::State() const {
    return provider_ || released_ ? adStateOpen : adStateClosed;
}

ServerKind Connection::Server() const {
    if (released_)
        return releasedKind_;
    if (!provider_)
        throw Error(detail::messages::connectionClosed());
    return provider_->serverKind();
}

void Connection::setLinkOpening(const QString& statement, const QVariantList& parameters) {
    linkOpening_ = statement;
    linkOpeningParameters_ = parameters;
}

void Connection::Close() {
    linkOpening_.clear();
    linkOpeningParameters_.clear();
    // Recordsets keep their rows; their Update fails from now on (they only hold a weak reference).
    // The engine rolls back a transaction that is still open when its connection goes.
    provider_.reset();
    released_ = false;
    if (idleTimer_)
        idleTimer_->stop();
    inTransaction_ = false;
    transactionReached_ = false;
}

namespace {

constexpr unsigned long ReopenPauseMilliseconds = 250;

// A statement that only reads: a select that makes no table (SELECT ... INTO does). Engines' functions
// with effects of their own (sequences, locks) are no reason to refuse it a second run.
bool onlyReads(const QString& text) {
    const QString statement = text.trimmed();
    if (!statement.startsWith(QLatin1StringView("select"), Qt::CaseInsensitive) ||
        (statement.size() > 6 && (statement[6].isLetterOrNumber() || statement[6] == u'_')))
        return false;
    static const QRegularExpression into(QStringLiteral(R"(\binto\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString outsideTexts = statement;
    static const QRegularExpression texts(QStringLiteral("'(?:[^']|'')*'"));
    outsideTexts.replace(texts, QStringLiteral("''"));
    return !outsideTexts.contains(into);
}

} // namespace

template <typename Statement> auto Connection::onLink(Effect effect, Statement statement) {
    openReleasedLink();
    // The wait for the idle release starts again when the statement is done, also when it failed.
    struct Done {
        Connection& connection;
        ~Done() { connection.watchIdleness(); }
    } const done{*this};
    if (sharedProvider()->linkLost()) {
        // An earlier statement (or a recordset's update) found the link gone. A transaction that had
        // reached the server went with it: its statements so far are undone, and running the rest on a
        // new link would store half.
        if (inTransaction_ && transactionReached_)
            throw Error(detail::messages::transactionLost());
        reopen();
    }
    const std::shared_ptr<detail::Provider> first = sharedProvider();
    try {
        auto result = statement(*first);
        transactionReached_ = inTransaction_;
        return result;
    } catch (const Error& failure) {
        const detail::LinkFailure lost = first->linkFailureOf(failure);
        const bool again = lost == detail::LinkFailure::NotSent ||
                           (lost == detail::LinkFailure::MaybeRun && effect == Effect::None);
        if (!again || (inTransaction_ && transactionReached_)) {
            if (lost != detail::LinkFailure::NotSent)
                transactionReached_ = inTransaction_;
            throw; // a MaybeRun failure leaves the provider lost: the next statement reopens
        }
    }
    reopen();
    auto result = statement(*sharedProvider());
    transactionReached_ = inTransaction_;
    return result;
}

void Connection::reopen() {
    const bool patient = provider_ && provider_->refusesWhileStarting();
    provider_.reset();
    // A server that refuses connections while it starts or recovers is tried again for as long as a
    // login may wait.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            Open();
            break;
        } catch (const Error&) {
            if (!patient || waited.elapsed() + qint64(ReopenPauseMilliseconds) >= timeoutSeconds_ * 1000LL)
                throw;
        }
        QThread::msleep(ReopenPauseMilliseconds);
    }
    if (inTransaction_)
        provider_->beginTransaction();
}

qint64 Connection::Execute(const QString& commandText, const QVariantList& parameters) {
    const detail::Command command{commandText, parameters, {}};
    return onLink(onlyReads(commandText) ? Effect::None : Effect::MayChange,
                  [&](detail::Provider& provider) { return provider.execute(command); });
}

void Connection::BeginTrans() {
    if (inTransaction_)
        throw Error(QStringLiteral("事务已经开始，不能再开始一个。"));
    onLink(Effect::None, [](detail::Provider& provider) {
        provider.beginTransaction();
        return true;
    });
    inTransaction_ = true;
    transactionReached_ = false;
}

void Connection::CommitTrans() {
    if (!inTransaction_)
        throw Error(QStringLiteral("没有已开始的事务，无法提交。"));
    onLink(Effect::MayChange, [](detail::Provider& provider) {
        provider.commitTransaction();
        return true;
    });
    inTransaction_ = false;
    transactionReached_ = false;
}

void Connection::RollbackTrans() {
    if (!inTransaction_)
        throw Error(QStringLiteral("没有已开始的事务，无法回滚。"));
    inTransaction_ = false;
    transactionReached_ = false;
    sharedProvider()->rollbackTransaction(); // a lost link has rolled it back already: this fails
    watchIdleness();
}

detail::ResultSet Connection::query(const detail::Command& command, std::shared_ptr<detail::Provider>& used) {
    return onLink(onlyReads(command.text) ? Effect::None : Effect::MayChange,
                  [&](detail::Provider& provider) {
                      detail::ResultSet result = provider.query(command);
                      used = sharedProvider();
                      return result;
                  });
}

void Connection::queryInBatches(const detail::Command& command, qint64 rowsPerBatch,
                                const std::function<void(detail::ResultSet& batch)>& sink) {
    // A select runs again after a lost link, as every select does, as long as none of its rows went to
    // the sink; after that it fails, even where the failure says that it may run again, since its rows
    // would come twice.
    bool handedOver = false;
    std::optional<Error> cut;
    onLink(onlyReads(command.text) ? Effect::None : Effect::MayChange, [&](detail::Provider& provider) {
        if (cut)
            throw Error::explained(detail::messages::readingCut(), *cut);
        try {
            provider.queryInBatches(command, rowsPerBatch, [&](detail::ResultSet& batch) {
                handedOver = true;
                sink(batch);
            });
        } catch (const Error& failure) {
            if (handedOver)
                cut = failure;
            throw;
        }
        return true;
    });
}

RecordsetPtr Connection::OpenSchema(SchemaEnum schema) {
    if (schema != adSchemaTables)
        throw Error(QStringLiteral("不支持所请求的架构（%1）。").arg(static_cast<int>(schema)));
    auto recordset = std::make_shared<Recordset>();
    recordset->assign(onLink(Effect::None, [](detail::Provider& provider) { return provider.tables(); }));
    return recordset;
}

void Connection::setStatementObserver(StatementObserver observer) {
    observer_ = std::move(observer);
    if (provider_)
        provider_->setObserver(observer_);
}

std::shared_ptr<detail::Provider> Connection::sharedProvider() {
    if (!provider_)
        throw Error(detail::messages::connectionClosed());
    return provider_;
}

} // namespace ado
