// The commands of qinglan-admin: each form's usage line, what it does, and the member that does it;
// and how the words find their form. The help, the usage line printed with words that were not
// understood, and the dispatch all read this table; the manual pages
// (packaging/man/qinglan-admin.1.in) list the same usage lines.
#include "tools/AdminTool.h"

#include "office/CandidateState.h"
#include "office/SeatingPlan.h"
#include "platform/ProgramFolder.h"
#include "support/FieldRule.h"
#include "tools/CommandLine.h"
#include "tools/ToolFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

const QList<AdminTool::Command>& AdminTool::commands() {
    static const QList<Command> table = {
        {QStringLiteral("config [--office] --server 服务器 --login 登录名 --database 数据库"),
         QStringLiteral(
             "写入 Model/Config.ini（--office：后台自己的 Model/Office.ini）；密码从标准输入读一行；\n"
             "--server sqlite:Model/exam.db 为内嵌数据库，不用密码"),
         &AdminTool::config},
        {QStringLiteral("show-config [--office]"),
         QStringLiteral("显示配置的服务器、登录名和数据库，以及是否设置了密码"), &AdminTool::showConfig},
        {QStringLiteral("init-db [--demo]"), QStringLiteral("创建缺少的数据表；--demo 另加演示考试数据"),
         &AdminTool::initDb},
        {QStringLiteral("add-login client 登录名"),
         QStringLiteral("在数据库服务器上添加考生机的登录名；密码从标准输入读一行"),
         &AdminTool::addClientLogin},
        {QStringLiteral("add-login office 登录名"),
         QStringLiteral("在数据库服务器上添加后台的登录名；密码从标准输入读一行"),
         &AdminTool::addOfficeLogin},
        {QStringLiteral("add-login door 登录名"),
         QStringLiteral("在 PostgreSQL 上添加考场门口的登录名（verify、checkin）：只读核验准考证所需的列，\n"
                        "只能添加签到；密码从标准输入读一行"),
         &AdminTool::addDoorLogin},
        {QStringLiteral("set-param 名称 值 [--force] [--key 密钥文件]"),
         QStringLiteral("设置（或添加）参数，如 考试状态 打印准考证；考试状态只接受报名、打印准考证、结束，\n"
                        "其他值须加 --force；改考试日期时用密钥重新签名已签名的审核通过\n"
                        "（有这样的考生时须给出密钥）"),
         &AdminTool::setParam},
        {QStringLiteral(
             "review 身份证号码 --pass [--key 密钥文件] [--expect-digest 摘要] [--expect-state 状态]"),
         QStringLiteral("审核通过（有 Model/Office.pub 时须用密钥签名）"), &AdminTool::review},
        {QStringLiteral(
             "review 身份证号码 --fail 理由 [--key 密钥文件] [--expect-digest 摘要] [--expect-state 状态]"),
         QStringLiteral("审核未通过，并记下理由（有 Model/Office.pub 时也须给出密钥）；\n"
                        "--expect-digest：报名信息已与 show 显示该摘要时不同，就拒绝审核；\n"
                        "--expect-state：考生已不在该状态（如 待审核），就拒绝审核"),
         &AdminTool::review},
        {QStringLiteral("assign 身份证号码 考场编号 座位号 [--key 密钥文件]"),
         QStringLiteral("安排考场和座位（有 Model/Office.pub 时须用密钥签名）"), &AdminTool::assign},
        {QStringLiteral("assign --auto [--shuffle 种子] [--key 密钥文件]"),
         QStringLiteral("按%1的顺序，给所有已通过、还没有座位的考生安排座位，\n"
                        "一种试卷语言尽量单独成考场；--shuffle：同一试卷语言和应聘岗位的考生\n"
                        "按种子随机排序（种子记入操作记录，同一种子得到同样的安排）")
             .arg(office::SeatingPlan::order().join(u'、')),
         &AdminTool::assignAll},
        {QStringLiteral("list [--state 状态] [--search 文字]"),
         QStringLiteral("列出考生及其状态（%1）").arg(office::stateNames()), &AdminTool::list},
        {QStringLiteral("log [身份证号码]"), QStringLiteral("显示操作记录"), &AdminTool::log},
        {QStringLiteral("show 身份证号码 [--photo 文件]"),
         QStringLiteral("显示考生填写的报名表、审核结果、考场和座位，以及所显示内容的摘要；\n"
                        "--photo 另存照片，按文件名存为 BMP（.bmp）、JPEG（.jpg、.jpeg）或 PNG（.png）"),
         &AdminTool::show},
        {QStringLiteral("room list"), QStringLiteral("列出考场"), &AdminTool::roomList},
        {QStringLiteral("room add 编号 考场号 座位数 地点"), QStringLiteral("添加考场"), &AdminTool::roomAdd},
        {QStringLiteral("room set 编号 列 值 [--key 密钥文件]"),
         QStringLiteral("修改考场的考场号、地点或座位数；改考场号时像改考试日期一样重新签名"),
         &AdminTool::roomSet},
        {QStringLiteral("rules"), QStringLiteral("列出报名表字段的填写规则"), &AdminTool::rulesList},
        {QStringLiteral("rules set 字段 [--required] [--format 格式] [--digits 位数]"),
         QStringLiteral("设置一个字段的规则（格式：%1；位数用于 数字）；\n"
                        "什么也不给则去掉该字段的规则；字段 照片 只能 --required")
             .arg(support::FieldRule::formats().join(u'、')),
         &AdminTool::rulesSet},
        {QStringLiteral("rules --clear"), QStringLiteral("去掉所有规则（客户端不再检查）"),
         &AdminTool::rulesClear},
        {QStringLiteral("resign [--room 考场编号] --key 密钥文件"),
         QStringLiteral("重新签名因考试日期或考场号改动而失效的审核通过"), &AdminTool::resign},
        {QStringLiteral("export 文件.csv [--photos 文件夹]"),
         QStringLiteral("导出所有考生（UTF-8 CSV）；--photos 另把照片存为 身份证号码.bmp"),
         &AdminTool::exportCandidates},
        {QStringLiteral("reset-password 身份证号码"),
         QStringLiteral("给考生一个新的随机密码（只显示这一次）"), &AdminTool::resetPassword},
        {QStringLiteral("keygen --secret 文件"),
         QStringLiteral("生成签名密钥：秘密密钥写入该文件（仅本人可读，不覆盖），公钥写入 Model/Office.pub"),
         &AdminTool::keygen},
        {QStringLiteral("verify [--offline] [--exam-date 考试日期]"),
         QStringLiteral("从标准输入逐行读取准考证二维码，用 Model/Office.pub 核验签名和考试日期\n"
                        "（--exam-date，否则数据库参数中的），能连上数据库时（--offline 不连）\n"
                        "再核对考生记录是否仍是这份准考证"),
         &AdminTool::verify},
        {QStringLiteral("checkin"),
         QStringLiteral("考场门口签到：从标准输入逐行读取准考证二维码或身份证号码，像 verify 一样核验，\n"
                        "有效的记下签到时间（第二次扫描显示何时已签到）"),
         &AdminTool::checkin},
        {QStringLiteral("tickets --room 考场编号 --pdf 文件"),
         QStringLiteral("把一个考场所有已安排座位的考生的准考证打印到一个 PDF 文件"), &AdminTool::tickets},
    };
    return table;
}

namespace {

// The usage's first words, before a command.
const QString Program = QStringLiteral("qinglan-admin [--home 程序目录]");

QString usageLines(const QStringList& forms) {
    QString lines;
    for (const QString& form : forms)
        lines += (lines.isEmpty() ? QStringLiteral("用法：") : QStringLiteral("      ")) + Program + u' ' +
                 form + u'\n';
    return lines;
}

// "list、add 或 set".
QString alternatives(const QStringList& words) {
    return words.size() < 2
               ? words.join(QString())
               : words.first(words.size() - 1).join(u'、') + QStringLiteral(" 或 ") + words.last();
}

// The forms of `command` that `words` mean: those that carry the most of their markers (a command's
// only form, whatever the words). Throws UsageError when none or several are meant.
QList<const AdminTool::Command*> formsMeant(const QString& command, const QStringList& words) {
    QList<const AdminTool::Command*> forms;
    for (const AdminTool::Command& c : AdminTool::commands())
        if (CommandSyntax(c.synopsis).name() == command)
            forms << &c;
    if (forms.size() <= 1)
        return forms;
    QStringList all, markers;
    int best = -1;
    QList<const AdminTool::Command*> meant;
    for (const AdminTool::Command* form : forms) {
        const CommandSyntax syntax(form->synopsis);
        all << form->synopsis;
        markers << syntax.markers().value(0);
        const int matched = syntax.matches(words);
        if (matched > best)
            meant.clear();
        if (matched >= best && matched >= 0)
            meant << form;
        best = std::max(best, matched);
    }
    markers.removeAll(QString());
    if (meant.isEmpty() && !words.isEmpty() && !words[0].startsWith(u'-') &&
        !CommandSyntax(forms[0]->synopsis).subcommand().isEmpty())
        throw UsageError{QStringLiteral("未知的 %1 命令：%2").arg(command, words[0]), all};
    if (meant.isEmpty())
        throw UsageError{QStringLiteral("缺少 %1。").arg(alternatives(markers)), all};
    if (meant.size() > 1) {
        QStringList given;
        for (const AdminTool::Command* form : meant)
            given << CommandSyntax(form->synopsis).markers().value(0);
        throw UsageError{QStringLiteral("%1 不能同时给出。").arg(given.join(QStringLiteral(" 和 "))), all};
    }
    return meant;
}

} // namespace

QString AdminTool::usage() {
    QString text = QStringLiteral("用法：%1 命令 [参数]\n"
                                  "      qinglan-admin -h | --help | -v | --version\n"
                                  "命令：\n")
                       .arg(Program);
    for (const Command& command : commands()) {
        text += QStringLiteral("  ") + command.synopsis + u'\n';
        for (const QString& line : command.summary.split(u'\n'))
            text += QStringLiteral("        ") + line + u'\n';
    }
    return text +
           QStringLiteral("“--” 之后的词都是参数，不是选项（如以 -- 开头的身份证号码）。\n"
                          "密钥文件也可由环境变量 QINGLAN_OFFICE_KEY 指定。\n"
                          "后台连接数据库时使用 Model/Office.ini，没有时使用 Model/Config.ini。\n"
                          "程序目录：--home，否则%1。\n"
                          "  现在使用：%2\n")
               .arg(platform::programFolderRule(), QDir::toNativeSeparators(platform::programFolder()));
}

int AdminTool::run(QStringList words) {
    try {
        if (!words.isEmpty() && words.first() == QStringLiteral("--home")) {
            if (words.size() < 2)
                throw UsageError{QStringLiteral("--home 后面缺少程序目录。")};
            qputenv("QINGLAN_HOME", QDir(words[1]).absolutePath().toUtf8());
            words.remove(0, 2);
        }
        if (words.isEmpty())
            throw UsageError{QStringLiteral("缺少命令。")};
        const QString& first = words.first();
        if (first == QStringLiteral("--help") || first == QStringLiteral("-h") ||
            first == QStringLiteral("help")) {
            out_ << usage();
            return 0;
        }
        if (first == QStringLiteral("--version") || first == QStringLiteral("-v")) {
            out_ << "qinglan-admin " << QCoreApplication::applicationVersion() << Qt::endl;
            return 0;
        }
        dispatch(first, words.mid(1));
        out_ << Qt::flush;
        return 0;
    } catch (const ToolFailure& failure) {
        out_ << Qt::flush;
        err_ << "qinglan-admin: " << QString(failure.message).replace(u'\n', u' ') << Qt::endl;
        return 1;
    } catch (const UsageError& error) {
        out_ << Qt::flush;
        if (!error.message.isEmpty())
            err_ << "qinglan-admin: " << error.message << '\n';
        if (error.forms.isEmpty())
            err_ << usageLines({QStringLiteral("命令 [参数]")})
                 << QStringLiteral("（qinglan-admin --help 列出所有命令）\n");
        else
            err_ << usageLines(error.forms);
        err_ << Qt::flush;
        return 2;
    }
}

void AdminTool::dispatch(const QString& command, const QStringList& arguments) {
    const QList<const Command*> forms = formsMeant(command, arguments);
    if (forms.isEmpty())
        throw UsageError{QStringLiteral("未知的命令：%1").arg(command)};
    const Command& form = *forms.first();
    try {
        const CommandLine line(arguments, CommandSyntax(form.synopsis));
        (this->*form.run)(line);
    } catch (UsageError& error) {
        if (error.forms.isEmpty())
            error.forms = {form.synopsis};
        throw;
    }
}
