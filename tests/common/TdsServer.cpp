#include "tests/common/TdsServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

// Packet types of the protocol.
constexpr quint8 batch = 0x01;
constexpr quint8 remoteCall = 0x03;
constexpr quint8 reply = 0x04;
constexpr quint8 attention = 0x06;
constexpr quint8 login = 0x10;
constexpr quint8 preLogin = 0x12;
constexpr int headerSize = 8;
constexpr int packetSize = 4096;

// sp_executesql, sp_prepare and sp_prepexec, as a call names them by number.
constexpr quint16 executeSql = 10;
constexpr quint16 prepare = 11;
constexpr quint16 prepareAndExecute = 13;
constexpr quint16 unprepare = 15;

// Reads the parts of a request in order; past its end every read gives 0.
class Reader {
public:
    explicit Reader(const QByteArray& data) : data_(data) {}
    bool atEnd() const { return pos_ >= data_.size(); }
    quint8 byte() { return pos_ < data_.size() ? static_cast<quint8>(data_[pos_++]) : 0; }
    quint16 uint16() {
        const quint8 low = byte();
        return static_cast<quint16>(low | byte() << 8);
    }
    quint32 uint32() {
        const quint16 low = uint16();
        return low | static_cast<quint32>(uint16()) << 16;
    }
    quint64 uint64() {
        const quint32 low = uint32();
        return low | static_cast<quint64>(uint32()) << 32;
    }
    QByteArray bytes(qint64 n) {
        const QByteArray taken = data_.mid(pos_, static_cast<qsizetype>(n));
        pos_ += static_cast<qsizetype>(n);
        return taken;
    }
    QString ucs2(qint64 characters) { return fromUcs2(bytes(characters * 2)); }
    void skipAllHeaders() { pos_ += static_cast<qsizetype>(uint32()) - 4; } // the length counts itself

    static QString fromUcs2(const QByteArray& bytes) {
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    }

private:
    const QByteArray& data_;
    qsizetype pos_ = 0;
};

QByteArray preLoginReply() {
    // The options (the version: 6 bytes at 11; encryption: 1 byte at 17; the end), then their values:
    // version 15.0.2000, encryption not supported.
    static const char options[] = "\x00\x00\x0B\x00\x06"
                                  "\x01\x00\x11\x00\x01"
                                  "\xFF"
                                  "\x0F\x00\x07\xD0\x00\x00"
                                  "\x02";
    return QByteArray(options, sizeof(options) - 1);
}

QByteArray loginReply() {
    QByteArray database;
    database.append(0x01); // the current database changed
    tds::putByteString(database, QStringLiteral("Qinglan"));
    tds::putByteString(database, QStringLiteral("master"));
    QByteArray out(1, static_cast<char>(0xE3)); // ENVCHANGE
    tds::putUInt16(out, static_cast<quint16>(database.size()));
    out.append(database);

    QByteArray ack;
    ack.append(0x01);                              // the interface: SQL
    ack.append(QByteArray("\x74\x00\x00\x04", 4)); // TDS 7.4
    tds::putByteString(ack, QStringLiteral("Microsoft SQL Server"));
    ack.append(QByteArray("\x0F\x00\x07\xD0", 4));
    out.append(static_cast<char>(0xAD)); // LOGINACK
    tds::putUInt16(out, static_cast<quint16>(ack.size()));
    out.append(ack);
    return out + tds::done(0xFD, -1);
}

// The end of a remote procedure call: the prepared statement's handle, the return status, the done.
QByteArray callEnd(bool prepared) {
    QByteArray out;
    if (prepared) {
        out.append(static_cast<char>(0xAC)); // RETURNVALUE
        tds::putUInt16(out, 0);              // the first parameter
        tds::putByteString(out, QString());
        out.append(0x01); // an output parameter
        tds::putUInt32(out, 0);
        tds::putUInt16(out, 0x0001);
        out.append(QByteArray("\x26\x04\x04", 3)); // int, 4 bytes
        tds::putUInt32(out, 1);
    }
    out.append(static_cast<char>(0x79)); // RETURNSTATUS
    tds::putUInt32(out, 0);
    return out + tds::done(0xFE, -1);
}

} // namespace

struct TdsServer::Client {
    int fd = -1;
    QByteArray received; // bytes not yet taken as packets
    QByteArray message;  // the packets so far of a message that has not ended
};

TdsServer::TdsServer(Answer answer) : answer_(std::move(answer)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener_ >= 0)
            ::close(listener_);
        throw std::runtime_error("the TDS test server cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

TdsServer::~TdsServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

QString TdsServer::connectionString() const {
    return QStringLiteral("Provider=SQLOLEDB.1;Password=pw;User ID=sa;Initial Catalog=Qinglan;"
                          "Data Source=127.0.0.1,%1")
        .arg(port_);
}

void TdsServer::dropConnections() {
    drop_ = true;
    while (drop_)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

QStringList TdsServer::statements() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return statements_;
}

void TdsServer::serve() {
    std::vector<Client> clients;
    while (!stop_) {
        if (drop_) {
            for (const Client& client : clients)
                ::close(client.fd);
            clients.clear();
            drop_ = false;
        }
        std::vector<pollfd> watched{{listener_, POLLIN, 0}};
        for (const Client& client : clients)
            watched.push_back({client.fd, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), 50) <= 0)
            continue;
        if (watched[0].revents & POLLIN) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd >= 0)
                clients.push_back(Client{fd, {}, {}});
        }
        for (size_t i = 1; i < watched.size(); ++i) {
            if (watched[i].revents == 0)
                continue;
            Client& client = clients[i - 1];
            char chunk[packetSize];
            const ssize_t got = ::recv(client.fd, chunk, sizeof(chunk), MSG_DONTWAIT);
            if (got <= 0) {
                ::close(client.fd);
                client.fd = -1;
                continue;
            }
            client.received.append(chunk, got);
            while (client.received.size() >= headerSize) {
                const auto type = static_cast<quint8>(client.received[0]);
                const bool last = (client.received[1] & 0x01) != 0;
                const int size =
                    static_cast<quint8>(client.received[2]) << 8 | static_cast<quint8>(client.received[3]);
                if (size < headerSize || client.received.size() < size)
                    break;
                client.message.append(client.received.mid(headerSize, size - headerSize));
                client.received.remove(0, size);
                if (last) {
                    handle(client, type, client.message);
                    client.message.clear();
                }
            }
        }
        std::erase_if(clients, [](const Client& client) { return client.fd < 0; });
    }
    for (const Client& client : clients)
        ::close(client.fd);
}

void TdsServer::handle(Client& client, quint8 type, const QByteArray& message) {
    bool prepared = false;
    QString statement; // Null for a request that runs none
    if (type == batch) {
        Reader request(message);
        request.skipAllHeaders();
        statement = Reader::fromUcs2(request.bytes(message.size()));
    } else if (type == remoteCall) {
        statement = statementOfCall(message, prepared);
    }
    if (!statement.isNull()) {
        const std::lock_guard<std::mutex> lock(mutex_);
        statements_.append(statement);
    }
    if (mute_)
        return;

    QByteArray tokens;
    if (type == preLogin) {
        tokens = preLoginReply();
    } else if (type == login) {
        tokens = loginReply();
    } else if (!statement.isNull()) {
        const TdsReply answered = answer_(statement);
        tokens = type == batch ? answered.tokens(false) : answered.tokens(true) + callEnd(prepared);
    } else if (type == remoteCall) {
        tokens = callEnd(false); // a prepared statement's end: the server's own business
    } else if (type == attention) {
        tokens = tds::done(0xFD, -1);
        tokens[1] = 0x20; // the cancel is acknowledged
    } else {
        tokens = tds::done(0xFD, -1); // a transaction request: done
    }

    for (qsizetype at = 0, number = 1; at < tokens.size(); ++number) {
        const QByteArray part = tokens.mid(at, packetSize - headerSize);
        at += part.size();
        QByteArray packet;
        packet.append(static_cast<char>(reply));
        packet.append(static_cast<char>(at >= tokens.size() ? 0x01 : 0x00)); // the last packet
        packet.append(static_cast<char>((part.size() + headerSize) >> 8));
        packet.append(static_cast<char>((part.size() + headerSize) & 0xFF));
        packet.append(QByteArray(2, '\0')); // the server process id
        packet.append(static_cast<char>(number & 0xFF));
        packet.append('\0');
        packet.append(part);
        if (::send(client.fd, packet.constData(), static_cast<size_t>(packet.size()), MSG_NOSIGNAL) < 0)
            return;
    }
}

// The statement that a remote procedure call runs: the text parameter of sp_executesql, sp_prepare or
// sp_prepexec ("exec <name>" for a procedure called by name; a Null string for sp_unprepare). Text parameters
// come as nvarchar (also of unlimited length) or ntext; the values after the statement are not read.
QString TdsServer::statementOfCall(const QByteArray& message, bool& prepared) const {
    Reader call(message);
    call.skipAllHeaders();
    const quint16 nameLength = call.uint16();
    const quint16 procedure = nameLength == 0xFFFF ? call.uint16() : 0;
    const QString name = nameLength == 0xFFFF ? QString() : call.ucs2(nameLength);
    call.uint16(); // options
    prepared = procedure == prepare || procedure == prepareAndExecute;
    const int wanted = procedure == executeSql ? 1 : prepared ? 2 : 0;
    if (procedure == unprepare)
        return QString();
    if (wanted == 0)
        return name.isEmpty() ? QStringLiteral("exec #%1").arg(procedure) : QStringLiteral("exec ") + name;

    QStringList texts;
    while (!call.atEnd() && texts.size() < wanted) {
        call.ucs2(call.byte()); // the parameter's name
        call.byte();            // its status
        const quint8 type = call.byte();
        if (type == 0x26) { // int
            call.byte();
            call.bytes(call.byte());
        } else if (type == 0xE7) { // nvarchar
            const quint16 maximum = call.uint16();
            call.bytes(5); // collation
            QByteArray value;
            if (maximum != 0xFFFF) {
                const quint16 size = call.uint16();
                if (size != 0xFFFF)
                    value = call.bytes(size);
            } else if (call.uint64() != ~quint64{0}) { // in chunks; all ones is a Null
                for (quint32 chunk = call.uint32(); chunk != 0 && !call.atEnd(); chunk = call.uint32())
                    value.append(call.bytes(chunk));
            }
            texts.append(Reader::fromUcs2(value));
        } else if (type == 0x63) { // ntext
            call.uint32();
            call.bytes(5);
            const quint32 size = call.uint32();
            texts.append(size == 0xFFFFFFFF ? QString() : Reader::fromUcs2(call.bytes(size)));
        } else {
            break;
        }
    }
    return texts.value(wanted - 1);
}

} // namespace testsupport
