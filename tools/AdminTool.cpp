#include "tools/AdminTool.h"

#include "office/AuditLog.h"
#include "office/CandidateExport.h"
#include "office/Candidates.h"
#include "office/ConfigFile.h"
#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "office/ExamParameters.h"
#include "office/PasswordReset.h"
#include "office/RegistrationSchema.h"
#include "office/Review.h"
#include "office/RoomTickets.h"
#include "office/Rooms.h"
#include "office/Seating.h"
#include "office/ShownApplication.h"
#include "office/SigningKey.h"
#include "office/TicketCheck.h"
#include "platform/ProgramFolder.h"
#include "tools/CommandLine.h"
#include "tools/ConsoleInput.h"
#include "tools/ToolFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <optional>

namespace {

// The value of an office operation, or its failure as the tool's failure.
template <typename T> T take(office::Result<T> result) {
    if (!result)
        throw ToolFailure{result.message()};
    return std::move(result).value();
}

void take(const office::Result<void>& result) {
    if (!result)
        throw ToolFailure{result.message()};
}

// A character that would move the cursor, change how the terminal shows what follows (ESC, the
// direction overrides), end the text (NUL) or hide text: every control and format character, a line or
// paragraph separator, and half of a surrogate pair.
bool unprintable(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// One cell of a tab-separated table as it is printed: a tab or line break inside would shift the
// columns or the rows and becomes a space; any other character that is not printable becomes "�", so
// that a value cannot rewrite the line it stands on.
QString cell(const QString& text) {
    QString printed;
    printed.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        if (c == u'\t' || c == u'\n' || c == u'\r')
            printed += u' ';
        else if (unprintable(c))
            printed += QChar(QChar::ReplacementCharacter);
        else
            printed += pair ? text.mid(i, 2) : QString(text[i]);
        if (pair)
            ++i;
    }
    return printed;
}

// One line of a tab-separated table.
QString row(const QStringList& cells) {
    QStringList cleaned;
    for (const QString& text : cells)
        cleaned << cell(text);
    return cleaned.join(u'\t') + u'\n';
}

QString configPath(const CommandLine& line) {
    return line.has(QStringLiteral("--office")) ? office::ConfigFile::officePath()
                                                : office::ConfigFile::clientPath();
}

// The value of `option` ("--key FILE"), taken out of `arguments`; nullopt when it is not given.
std::optional<QString> takeOption(QStringList& arguments, const QString& option) {
    const qsizetype at = arguments.indexOf(option);
    if (at < 0)
        return std::nullopt;
    if (at + 1 >= arguments.size())
        throw UsageError{QStringLiteral("%1 后面缺少值。").arg(option)};
    const QString value = arguments[at + 1];
    arguments.remove(at, 2);
    if (arguments.contains(option))
        throw UsageError{QStringLiteral("选项 %1 只能给一次。").arg(option)};
    return value;
}

// The signer of a deciding command: the key of "--key FILE" (taken out of `arguments`), else of the
// QINGLAN_OFFICE_KEY setting; none when neither names one.
office::DecisionSigner signerFrom(QStringList& arguments) {
    const QString file =
        takeOption(arguments, QStringLiteral("--key")).value_or(office::SigningKey::settingFile());
    if (file.isEmpty())
        return {};
    return office::DecisionSigner(take(office::SigningKey::read(file)));
}

// What a review is made on: the digest of "--expect-digest D" (taken out of `arguments`), as show
// printed it; without it, the row as the review reads it.
std::optional<office::ShownApplication> shownFrom(QStringList& arguments) {
    const std::optional<QString> digest = takeOption(arguments, QStringLiteral("--expect-digest"));
    if (!digest)
        return std::nullopt;
    std::optional<office::ShownApplication> shown = office::ShownApplication::fromDigest(*digest);
    if (!shown)
        throw ToolFailure{QStringLiteral("摘要必须是 show 显示的 64 位十六进制数字：%1").arg(*digest)};
    return shown;
}

// True when `file` would lie inside the program folder (or is that folder).
bool insideProgramFolder(const QString& file) {
    const QString folder = QDir(platform::programFolder()).canonicalPath();
    const QString parent = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
    return !folder.isEmpty() && (parent == folder || parent.startsWith(folder + u'/'));
}

// "未提交、待审核、…": every state's name, in the states' order.
QString stateNames() {
    QStringList names;
    for (const office::CandidateState state : office::allStates())
        names << office::stateName(state);
    return names.join(u'、');
}

// What the door's line adds about the database, after the signed values.
QString rowMatchText(office::TicketCheck::RowMatch match) {
    using M = office::TicketCheck::RowMatch;
    switch (match) {
    case M::NotChecked:
    case M::Differs:
        return QString();
    case M::Matches:
        return QStringLiteral("数据库：一致");
    case M::NoRow:
        return QStringLiteral("数据库：没有这名考生");
    case M::Unreadable:
        return QStringLiteral("数据库：读取失败，未核对");
    }
    return QString();
}

// The door's line for one scanned code: 有效 or 无效 and why, then, whenever the signature verifies, the
// signed name, identity number, room, seat and exam date, and what the database says.
QString doorLine(const office::TicketCheck::Outcome& outcome) {
    QStringList cells{outcome.valid() ? QStringLiteral("有效") : QStringLiteral("无效")};
    if (!outcome.valid())
        cells << office::TicketCheck::reason(outcome.verdict);
    if (const std::optional<TicketPayload>& p = outcome.payload) {
        cells << p->name << p->id << QStringLiteral("考场 ") + p->room << QStringLiteral("座位 ") + p->seat
              << QStringLiteral("考试日期 ") + p->examDate;
        if (const QString database = rowMatchText(outcome.row); !database.isEmpty())
            cells << database;
    }
    return row(cells);
}

} // namespace

QString AdminTool::usage() {
    const QString commands = QStringLiteral(
        "用法：qinglan-admin [--home 程序目录] 命令\n"
        "      qinglan-admin --help | --version\n"
        "  config [--office] --server 服务器 --login 登录名 --database 数据库\n"
        "                             写入 Model/Config.ini（--office：后台自己的 Model/Office.ini）；\n"
        "                             密码从标准输入读一行（--server sqlite:Model/exam.db 为内嵌数据库）\n"
        "  show-config [--office]     显示配置的服务器、登录名和数据库，以及是否设置了密码\n"
        "  init-db [--demo]           创建缺少的数据表；--demo 另加演示考试数据\n"
        "  set-param 名称 值 [--force]\n"
        "                             设置（或添加）参数，如 考试状态 打印准考证；考试状态只接受\n"
        "                             报名、打印准考证、结束，其他值须加 --force\n"
        "  review 身份证号码 --pass [--key 密钥文件] [--expect-digest 摘要]\n"
        "                             审核通过（有 Model/Office.pub 时须用密钥签名）\n"
        "  review 身份证号码 --fail 理由 [--key 密钥文件] [--expect-digest 摘要]\n"
        "                             审核未通过，并记下理由（有 Model/Office.pub 时也须给出密钥）\n"
        "                             --expect-digest：报名信息已与 show 显示该摘要时不同，就拒绝审核\n"
        "  assign 身份证号码 考场编号 座位号 [--key 密钥文件]\n"
        "                             安排考场和座位\n"
        "  assign --auto [--key 密钥文件]\n"
        "                             给所有已通过、还没有座位的考生依次安排座位\n"
        "  list [--state 状态] [--search 文字]\n"
        "                             列出考生及其状态（%1）\n"
        "  log [身份证号码]           显示操作记录\n"
        "  show 身份证号码 [--photo 文件]\n"
        "                             显示考生填写的报名表、审核结果、考场和座位，以及所显示内容的摘要；\n"
        "                             --photo 另存照片\n"
        "  room list                  列出考场\n"
        "  room add 编号 考场号 座位数 地点\n"
        "                             添加考场\n"
        "  room set 编号 列 值        修改考场的考场号、地点或座位数\n"
        "  export 文件.csv [--photos 文件夹]\n"
        "                             导出所有考生（UTF-8 CSV）；--photos 另把照片存为 身份证号码.bmp\n"
        "  reset-password 身份证号码  给考生一个新的随机密码（只显示这一次）\n"
        "  keygen --secret 文件       生成签名密钥：秘密密钥写入该文件（仅本人可读，不覆盖），\n"
        "                             公钥写入 Model/Office.pub\n"
        "  verify [--offline] [--exam-date 考试日期]\n"
        "                             从标准输入逐行读取准考证二维码，用 Model/Office.pub 核验签名和\n"
        "                             考试日期（--exam-date，否则数据库参数中的），能连上数据库时\n"
        "                             （--offline 不连）再核对考生记录是否仍是这份准考证\n"
        "  tickets --room 考场编号 --pdf 文件\n"
        "                             把一个考场所有已安排座位的考生的准考证打印到一个 PDF 文件\n"
        "密钥文件也可由环境变量 QINGLAN_OFFICE_KEY 指定。\n"
        "后台连接数据库时使用 Model/Office.ini，没有时使用 Model/Config.ini。\n");
    return commands.arg(stateNames()) +
           QStringLiteral("程序目录：--home，否则%1。\n  现在使用：%2\n")
               .arg(platform::programFolderRule(), QDir::toNativeSeparators(platform::programFolder()));
}

int AdminTool::run(QStringList words) {
    try {
        if (!words.isEmpty() && words.first() == QStringLiteral("--home")) {
            if (words.size() < 2)
                throw UsageError{};
            qputenv("QINGLAN_HOME", QDir(words[1]).absolutePath().toUtf8());
            words.remove(0, 2);
        }
        if (words.isEmpty())
            throw UsageError{};
        if (words.first() == QStringLiteral("--help") || words.first() == QStringLiteral("help")) {
            out_ << usage();
            return 0;
        }
        if (words.first() == QStringLiteral("--version")) {
            out_ << "qinglan-admin " << QCoreApplication::applicationVersion() << Qt::endl;
            return 0;
        }
        dispatch(words.first(), words.mid(1));
        out_ << Qt::flush;
        return 0;
    } catch (const ToolFailure& failure) {
        out_ << Qt::flush;
        err_ << "qinglan-admin: " << QString(failure.message).replace(u'\n', u' ') << Qt::endl;
        return 1;
    } catch (const UsageError& error) {
        if (!error.message.isEmpty())
            err_ << "qinglan-admin: " << error.message << Qt::endl;
        err_ << usage() << Qt::flush;
        return 2;
    }
}

void AdminTool::dispatch(const QString& command, const QStringList& arguments) {
    using Handler = void (AdminTool::*)(const QStringList&);
    static const QMap<QString, Handler> commands = {
        {QStringLiteral("config"), &AdminTool::config},
        {QStringLiteral("show-config"), &AdminTool::showConfig},
        {QStringLiteral("init-db"), &AdminTool::initDb},
        {QStringLiteral("set-param"), &AdminTool::setParam},
        {QStringLiteral("review"), &AdminTool::review},
        {QStringLiteral("assign"), &AdminTool::assign},
        {QStringLiteral("list"), &AdminTool::list},
        {QStringLiteral("log"), &AdminTool::log},
        {QStringLiteral("show"), &AdminTool::show},
        {QStringLiteral("room"), &AdminTool::room},
        {QStringLiteral("export"), &AdminTool::exportCandidates},
        {QStringLiteral("reset-password"), &AdminTool::resetPassword},
        {QStringLiteral("keygen"), &AdminTool::keygen},
        {QStringLiteral("verify"), &AdminTool::verify},
        {QStringLiteral("tickets"), &AdminTool::tickets},
    };
    const auto handler = commands.constFind(command);
    if (handler == commands.constEnd())
        throw UsageError{QStringLiteral("未知的命令：%1").arg(command)};
    (this->*handler.value())(arguments);
}

void AdminTool::config(const QStringList& arguments) {
    const CommandLine line(
        arguments, {QStringLiteral("--server"), QStringLiteral("--login"), QStringLiteral("--database")},
        {QStringLiteral("--office")});
    line.expectPositional(0);
    const office::ConnectionConfig config{line.required(QStringLiteral("--server")),
                                          line.required(QStringLiteral("--login")), QString(),
                                          line.required(QStringLiteral("--database"))};
    const std::optional<QString> password = console::readSecretLine(QStringLiteral("数据库密码："));
    if (!password)
        throw ToolFailure{QStringLiteral("无法从标准输入读取密码。")};
    const QString path = configPath(line);
    const auto readers = line.has(QStringLiteral("--office")) ? office::ConfigFile::Readers::Owner
                                                              : office::ConfigFile::Readers::Everyone;
    take(office::ConfigFile::write(path, {config.server, config.login, *password, config.database}, readers));
    out_ << QStringLiteral("已写入 %1。").arg(path) << Qt::endl;
}

void AdminTool::showConfig(const QStringList& arguments) {
    const CommandLine line(arguments, {}, {QStringLiteral("--office")});
    line.expectPositional(0);
    const office::ConnectionConfig config = take(office::ConfigFile::read(configPath(line)));
    out_ << QStringLiteral("服务器：") << config.server << '\n'
         << QStringLiteral("登录名：") << config.login << '\n'
         << QStringLiteral("数据库：") << config.database << '\n'
         << QStringLiteral("密码：")
         << (config.password.isEmpty() ? QStringLiteral("未设置") : QStringLiteral("已设置")) << Qt::endl;
}

void AdminTool::initDb(const QStringList& arguments) {
    const CommandLine line(arguments, {}, {QStringLiteral("--demo")});
    line.expectPositional(0);
    using Demo = office::RegistrationSchema::Demo;
    const Demo demo = line.has(QStringLiteral("--demo")) ? Demo::With : Demo::Without;
    if (const auto created = office::RegistrationSchema::createTables(database(true).connection(), demo);
        !created)
        throw ToolFailure{QStringLiteral("创建数据表失败：") + created.message()};
    out_ << QStringLiteral("数据表已就绪。") << Qt::endl;
    if (demo == Demo::With)
        out_ << QStringLiteral("演示考试数据已就绪。") << Qt::endl;
}

void AdminTool::setParam(const QStringList& arguments) {
    const bool force = arguments.size() == 3 && arguments[2] == QStringLiteral("--force");
    if (arguments.size() != 2 && !force)
        throw UsageError{};
    const QString& name = arguments[0];
    const QString& value = arguments[1];
    const QString warning =
        name == office::ExamParameters::phase() ? office::ExamParameters::phaseWarning(value) : QString();
    if (!warning.isEmpty() && !force)
        throw ToolFailure{warning + QStringLiteral("确需如此，请加 --force。")};
    take(office::ExamParameters(database()).set(name, value, force));
    if (!warning.isEmpty())
        err_ << "qinglan-admin: " << warning << Qt::endl;
}

void AdminTool::review(const QStringList& words) {
    QStringList arguments = words;
    const std::optional<office::ShownApplication> shown = shownFrom(arguments);
    office::DecisionSigner signer = signerFrom(arguments);
    office::Review review(database(), std::move(signer));
    if (arguments.size() == 2 && arguments[1] == QStringLiteral("--pass"))
        take(review.pass(arguments[0], shown));
    else if (arguments.size() == 3 && arguments[1] == QStringLiteral("--fail"))
        take(review.fail(arguments[0], arguments[2], shown));
    else
        throw UsageError{};
}

void AdminTool::assign(const QStringList& words) {
    QStringList arguments = words;
    office::DecisionSigner signer = signerFrom(arguments);
    if (arguments == QStringList{QStringLiteral("--auto")}) {
        const office::AutoSeating seated = take(office::Seating(database(), std::move(signer)).assignAll());
        out_ << QStringLiteral("已安排 %1 名考生。").arg(seated.seated) << Qt::endl;
        if (seated.unseated > 0)
            out_ << QStringLiteral("考场座位已满，还有 %1 名已通过的考生没有座位。").arg(seated.unseated)
                 << Qt::endl;
        if (seated.unvouched > 0)
            out_ << QStringLiteral(
                        "%1 名考生未验证（标为审核通过，但没有有效的后台签名），未安排座位：请重新审核。")
                        .arg(seated.unvouched)
                 << Qt::endl;
        return;
    }
    if (arguments.size() != 3)
        throw UsageError{};
    const int room = CommandLine::wholeNumber(arguments[1], QStringLiteral("考场编号"));
    const int seat = CommandLine::wholeNumber(arguments[2], QStringLiteral("座位号"));
    take(office::Seating(database(), std::move(signer)).assign(arguments[0], room, seat));
}

void AdminTool::list(const QStringList& arguments) {
    const CommandLine line(arguments, {QStringLiteral("--state"), QStringLiteral("--search")});
    line.expectPositional(0);
    office::CandidateFilter filter;
    if (line.has(QStringLiteral("--state"))) {
        filter.state = office::stateNamed(line.value(QStringLiteral("--state")));
        if (!filter.state)
            throw ToolFailure{QStringLiteral("未知的状态：%1（可用：%2）")
                                  .arg(line.value(QStringLiteral("--state")), stateNames())};
    }
    filter.search = line.value(QStringLiteral("--search"));
    const QList<office::CandidateSummary> candidates = take(office::Candidates(database()).list(filter));
    out_ << QStringLiteral("身份证号码\t姓名\t状态\t考场编号\t座位号\t理由") << '\n';
    for (const office::CandidateSummary& c : candidates)
        out_ << row({c.id, c.name, office::stateName(c.state), c.room, c.seat, c.reason});
}

void AdminTool::log(const QStringList& arguments) {
    if (arguments.size() > 1)
        throw UsageError{};
    const QList<office::AuditEntry> entries = take(office::AuditLog(database()).entries(arguments.value(0)));
    out_ << QStringLiteral("时间\t登录名\t系统用户\t操作\t考生\t旧值\t新值") << '\n';
    for (const office::AuditEntry& e : entries)
        out_ << row({e.time, e.login, e.systemUser, e.action, e.candidate, e.oldValue, e.newValue});
}

void AdminTool::show(const QStringList& arguments) {
    if (arguments.isEmpty())
        throw UsageError{};
    const CommandLine line(arguments.mid(1), {QStringLiteral("--photo")});
    line.expectPositional(0);
    const QString& id = arguments[0];
    const office::CandidateWithPhoto shown = take(office::Candidates(database()).findWithPhoto(id));
    const office::CandidateRecord& record = shown.record;
    if (line.has(QStringLiteral("--photo")))
        take(office::CandidateExport(database()).writePhoto(id, line.value(QStringLiteral("--photo"))));
    int page = -1;
    for (const auto& [field, value] : record.application) {
        if (field.page != page) {
            page = field.page;
            out_ << QStringLiteral("—— 第 %1 页 ——").arg(page + 1) << '\n';
        }
        out_ << field.caption << value << '\n';
    }
    const auto yesNo = [](bool flag) { return flag ? QStringLiteral("是") : QStringLiteral("否"); };
    out_ << QStringLiteral("—— 审核与考场 ——") << '\n'
         << QStringLiteral("状态：") << office::stateName(record.state) << '\n'
         << QStringLiteral("审核：") << yesNo(record.reviewed) << '\n'
         << QStringLiteral("通过：") << yesNo(record.passed) << '\n'
         << QStringLiteral("理由：") << record.reason << '\n'
         << QStringLiteral("考场编号：") << record.room << '\n'
         << QStringLiteral("考场号：") << record.roomNumber << '\n'
         << QStringLiteral("地点：") << record.place << '\n'
         << QStringLiteral("座位号：") << record.seat << '\n'
         << QStringLiteral("打印：") << yesNo(record.printed) << '\n'
         << QStringLiteral("照片：")
         << (record.photoSize > 0 ? QStringLiteral("%1 字节").arg(record.photoSize) : QStringLiteral("无"))
         << '\n'
         << QStringLiteral("摘要：") << office::ShownApplication::of(shown).digest() << '\n';
}

void AdminTool::room(const QStringList& arguments) {
    const QString action = arguments.value(0);
    office::Rooms rooms(database());
    if (action == QStringLiteral("list") && arguments.size() == 1) {
        out_ << QStringLiteral("编号\t考场号\t座位数\t已安排\t地点") << '\n';
        for (const office::Room& r : take(rooms.list()))
            out_ << row({QString::number(r.id), QString::number(r.number),
                         r.seats ? QString::number(*r.seats) : QString(), QString::number(r.seated),
                         r.place});
    } else if (action == QStringLiteral("add") && arguments.size() == 5) {
        office::Room room;
        room.id = CommandLine::wholeNumber(arguments[1], QStringLiteral("考场编号"));
        room.number = CommandLine::wholeNumber(arguments[2], QStringLiteral("考场号"));
        room.seats = CommandLine::wholeNumber(arguments[3], QStringLiteral("座位数"));
        room.place = arguments[4];
        take(rooms.add(room));
    } else if (action == QStringLiteral("set") && arguments.size() == 4) {
        take(rooms.set(CommandLine::wholeNumber(arguments[1], QStringLiteral("考场编号")), arguments[2],
                       arguments[3]));
    } else {
        throw UsageError{};
    }
}

void AdminTool::exportCandidates(const QStringList& arguments) {
    const CommandLine line(arguments, {QStringLiteral("--photos")});
    line.expectPositional(1);
    office::CandidateExport exporter(database());
    const int written = take(exporter.writeCsv(line.positional()[0]));
    out_ << QStringLiteral("已导出 %1 名考生到 %2。").arg(written).arg(line.positional()[0]) << Qt::endl;
    if (!line.has(QStringLiteral("--photos")))
        return;
    const office::PhotoExport photos = take(exporter.writePhotos(line.value(QStringLiteral("--photos"))));
    out_ << QStringLiteral("已导出 %1 张照片；%2 名考生没有照片。")
                .arg(photos.written)
                .arg(photos.withoutPhoto)
         << Qt::endl;
    for (const QString& id : photos.skipped)
        err_ << "qinglan-admin: "
             << QStringLiteral("考生 %1 的照片无法导出（不是图片，或身份证号码不能作文件名）。").arg(id)
             << Qt::endl;
}

void AdminTool::resetPassword(const QStringList& arguments) {
    if (arguments.size() != 1)
        throw UsageError{};
    const QString password = take(office::PasswordReset(database()).reset(arguments[0]));
    out_ << QStringLiteral("考生 %1 的新密码：%2").arg(arguments[0], password) << Qt::endl;
}

void AdminTool::keygen(const QStringList& arguments) {
    const CommandLine line(arguments, {QStringLiteral("--secret")});
    line.expectPositional(0);
    const QString secret = line.required(QStringLiteral("--secret"));
    if (insideProgramFolder(secret))
        throw ToolFailure{QStringLiteral("秘密密钥不能放在程序目录 %1 里：请放在只有人事部门能访问的地方。")
                              .arg(QDir::toNativeSeparators(platform::programFolder()))};
    const QString publicFile = PublicKey::path();
    take(office::SigningKey::generate(secret, publicFile));
    out_ << QStringLiteral("已生成签名密钥。秘密密钥：%1（只有本人可读，请妥善保管，不要放进任何程序目录）")
                .arg(secret)
         << '\n'
         << QStringLiteral("公钥：%1；请把它复制到每台考生机程序目录的 Model/ 里。").arg(publicFile)
         << Qt::endl;
}

void AdminTool::verify(const QStringList& arguments) {
    const CommandLine line(arguments, {QStringLiteral("--exam-date")}, {QStringLiteral("--offline")});
    line.expectPositional(0);
    const QString examDate = line.value(QStringLiteral("--exam-date")).trimmed();
    if (line.has(QStringLiteral("--exam-date")) && examDate.isEmpty())
        throw UsageError{QStringLiteral("--exam-date 后面缺少考试日期。")};
    const std::optional<PublicKey> key = PublicKey::read(PublicKey::path());
    if (!key)
        throw ToolFailure{QStringLiteral("无法读取公钥 %1。").arg(PublicKey::path())};
    // The database is a help, not a need: without one every code is still checked by its signature.
    std::unique_ptr<office::Database> db;
    if (!line.has(QStringLiteral("--offline")) &&
        QFileInfo::exists(office::ConfigFile::officeConnectionPath())) {
        if (auto opened = office::Database::open())
            db = std::move(opened).value();
        else
            err_ << "qinglan-admin: " << QStringLiteral("数据库不可用，只核验签名：") << opened.message()
                 << Qt::endl;
    }
    const office::TicketCheck check(*key, db.get(), examDate);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        throw ToolFailure{QStringLiteral("无法读取标准输入。")};
    while (!input.atEnd()) {
        const QString scanned = QString::fromUtf8(input.readLine()).trimmed();
        if (scanned.isEmpty())
            continue;
        out_ << doorLine(check.check(scanned)) << Qt::flush;
    }
}

void AdminTool::tickets(const QStringList& arguments) {
    const CommandLine line(arguments, {QStringLiteral("--room"), QStringLiteral("--pdf")});
    line.expectPositional(0);
    const int room =
        CommandLine::wholeNumber(line.required(QStringLiteral("--room")), QStringLiteral("考场编号"));
    const QString path = line.required(QStringLiteral("--pdf"));
    const office::PrintedTickets printed = take(office::RoomTickets(database()).writePdf(room, path));
    out_ << QStringLiteral("已把考场 %1 的 %2 张准考证写入 %3。").arg(room).arg(printed.printed).arg(path)
         << Qt::endl;
    if (printed.unverified > 0)
        out_ << QStringLiteral(
                    "%1 名考生未验证（标为审核通过，但没有有效的后台签名），没有准考证：请重新审核。")
                    .arg(printed.unverified)
             << Qt::endl;
}

AdminTool::AdminTool(QTextStream& out, QTextStream& err) : out_(out), err_(err) {}

AdminTool::~AdminTool() = default;

office::Database& AdminTool::database(bool createMissing) {
    if (!db_)
        db_ = take(office::Database::open(createMissing ? office::Database::Creation::CreateMissing
                                                        : office::Database::Creation::ExistingOnly));
    return *db_;
}
