#include "tools/AdminTool.h"

#include "office/ConfigFile.h"
#include "office/Database.h"
#include "tools/BackOffice.h"
#include "tools/ConsoleInput.h"
#include "tools/ToolFailure.h"

#include <QDir>
#include <QMap>
#include <memory>

namespace {

void expectCount(const QStringList& arguments, qsizetype count) {
    if (arguments.size() != count)
        throw UsageError{};
}

int wholeNumber(const QString& text, const QString& what) {
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("%1必须是整数：%2").arg(what, text)};
    return number;
}

// The values of "--name value" options; every name must be one of `names` and occur once.
QMap<QString, QString> options(const QStringList& arguments, const QStringList& names) {
    QMap<QString, QString> result;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString& name = arguments[i];
        if (!names.contains(name) || result.contains(name) || i + 1 >= arguments.size())
            throw UsageError{};
        result.insert(name, arguments[i + 1]);
    }
    for (const QString& name : names)
        if (!result.contains(name))
            throw UsageError{QStringLiteral("缺少 %1。").arg(name)};
    return result;
}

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

} // namespace

QString AdminTool::usage() {
    return QStringLiteral(
        "用法：qinglan-admin [--home 程序目录] 命令\n"
        "  config --server 服务器 --login 登录名 --database 数据库\n"
        "                             写入 Model/Config.ini；密码从标准输入读一行\n"
        "                             （--server sqlite:Model/exam.db 为内嵌数据库）\n"
        "  show-config                显示配置的服务器、登录名和数据库，以及是否设置了密码\n"
        "  init-db [--demo]           创建缺少的数据表；--demo 另加演示考试数据\n"
        "  set-param 名称 值          设置（或添加）参数，如 考试状态 打印准考证\n"
        "  review 身份证号码 --pass   审核通过\n"
        "  review 身份证号码 --fail 理由\n"
        "                             审核未通过，并记下理由\n"
        "  assign 身份证号码 考场编号 座位号\n"
        "                             分配考场和座位\n"
        "  list                       列出所有考生的审核状态、考场、座位和打印情况\n"
        "程序目录：--home，否则环境变量 QINGLAN_HOME，否则本程序所在的目录。\n");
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
        dispatch(words.first(), words.mid(1));
        return 0;
    } catch (const ToolFailure& failure) {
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
    };
    const auto handler = commands.constFind(command);
    if (handler == commands.constEnd())
        throw UsageError{QStringLiteral("未知的命令：%1").arg(command)};
    (this->*handler.value())(arguments);
}

void AdminTool::config(const QStringList& arguments) {
    const auto given = options(
        arguments, {QStringLiteral("--server"), QStringLiteral("--login"), QStringLiteral("--database")});
    const std::optional<QString> password = console::readSecretLine(QStringLiteral("数据库密码："));
    if (!password)
        throw ToolFailure{QStringLiteral("无法从标准输入读取密码。")};
    const QString path = office::ConfigFile::clientPath();
    take(office::ConfigFile::write(path, {given[QStringLiteral("--server")], given[QStringLiteral("--login")],
                                          *password, given[QStringLiteral("--database")]}));
    out_ << QStringLiteral("已写入 %1。").arg(path) << Qt::endl;
}

void AdminTool::showConfig(const QStringList& arguments) {
    expectCount(arguments, 0);
    const office::ConnectionConfig config = take(office::ConfigFile::read(office::ConfigFile::clientPath()));
    out_ << QStringLiteral("服务器：") << config.server << '\n'
         << QStringLiteral("登录名：") << config.login << '\n'
         << QStringLiteral("数据库：") << config.database << '\n'
         << QStringLiteral("密码：")
         << (config.password.isEmpty() ? QStringLiteral("未设置") : QStringLiteral("已设置")) << Qt::endl;
}

void AdminTool::initDb(const QStringList& arguments) {
    const bool demo = arguments == QStringList{QStringLiteral("--demo")};
    if (!demo)
        expectCount(arguments, 0);
    BackOffice(openDatabase()).createTables(demo);
    out_ << QStringLiteral("数据表已就绪。") << Qt::endl;
    if (demo)
        out_ << QStringLiteral("演示考试数据已就绪。") << Qt::endl;
}

void AdminTool::setParam(const QStringList& arguments) {
    expectCount(arguments, 2);
    BackOffice(openDatabase()).setParam(arguments[0], arguments[1]);
}

void AdminTool::review(const QStringList& arguments) {
    if (arguments.size() == 2 && arguments[1] == QStringLiteral("--pass"))
        BackOffice(openDatabase()).review(arguments[0], true, QString());
    else if (arguments.size() == 3 && arguments[1] == QStringLiteral("--fail"))
        BackOffice(openDatabase()).review(arguments[0], false, arguments[2]);
    else
        throw UsageError{};
}

void AdminTool::assign(const QStringList& arguments) {
    expectCount(arguments, 3);
    const int room = wholeNumber(arguments[1], QStringLiteral("考场编号"));
    const int seat = wholeNumber(arguments[2], QStringLiteral("座位号"));
    BackOffice(openDatabase()).assign(arguments[0], room, seat);
}

void AdminTool::list(const QStringList& arguments) {
    expectCount(arguments, 0);
    const QList<CandidateSummary> candidates = BackOffice(openDatabase()).list();
    out_ << QStringLiteral("身份证号码\t姓名\t审核\t考场编号\t座位号\t打印") << '\n';
    for (const CandidateSummary& line : candidates)
        out_ << line.id << '\t' << line.name << '\t' << line.review << '\t' << line.room << '\t' << line.seat
             << '\t' << (line.printed ? QStringLiteral("已打印") : QStringLiteral("未打印")) << '\n';
    out_ << Qt::flush;
}

AdminTool::AdminTool(QTextStream& out, QTextStream& err) : out_(out), err_(err) {}

AdminTool::~AdminTool() = default;

ado::Connection& AdminTool::openDatabase() {
    if (!db_)
        db_ = take(office::Database::open());
    return db_->connection();
}
