// The commands of qinglan-admin: each form's usage line, what it does, and the member that does it.
// The help, the usage line printed with a command that was not understood, and the dispatch all read
// this table; the manual pages (packaging/man/qinglan-admin.1.in) list the same usage lines.
#include "tools/AdminTool.h"

#include "office/CandidateState.h"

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
        {QStringLiteral("set-param 名称 值 [--force]"),
         QStringLiteral("设置（或添加）参数，如 考试状态 打印准考证；考试状态只接受报名、打印准考证、结束，\n"
                        "其他值须加 --force"),
         &AdminTool::setParam},
        {QStringLiteral("review 身份证号码 --pass [--key 密钥文件] [--expect-digest 摘要]"),
         QStringLiteral("审核通过（有 Model/Office.pub 时须用密钥签名）"), &AdminTool::review},
        {QStringLiteral("review 身份证号码 --fail 理由 [--key 密钥文件] [--expect-digest 摘要]"),
         QStringLiteral("审核未通过，并记下理由（有 Model/Office.pub 时也须给出密钥）；\n"
                        "--expect-digest：报名信息已与 show 显示该摘要时不同，就拒绝审核"),
         &AdminTool::review},
        {QStringLiteral("assign 身份证号码 考场编号 座位号 [--key 密钥文件]"),
         QStringLiteral("安排考场和座位（有 Model/Office.pub 时须用密钥签名）"), &AdminTool::assign},
        {QStringLiteral("assign --auto [--key 密钥文件]"),
         QStringLiteral("给所有已通过、还没有座位的考生依次安排座位"), &AdminTool::assignAll},
        {QStringLiteral("list [--state 状态] [--search 文字]"),
         QStringLiteral("列出考生及其状态（%1）").arg(office::stateNames()), &AdminTool::list},
        {QStringLiteral("log [身份证号码]"), QStringLiteral("显示操作记录"), &AdminTool::log},
        {QStringLiteral("show 身份证号码 [--photo 文件]"),
         QStringLiteral("显示考生填写的报名表、审核结果、考场和座位，以及所显示内容的摘要；\n"
                        "--photo 另存照片，按文件名存为 BMP（.bmp）、JPEG（.jpg、.jpeg）或 PNG（.png）"),
         &AdminTool::show},
        {QStringLiteral("room list"), QStringLiteral("列出考场"), &AdminTool::roomList},
        {QStringLiteral("room add 编号 考场号 座位数 地点"), QStringLiteral("添加考场"), &AdminTool::roomAdd},
        {QStringLiteral("room set 编号 列 值"), QStringLiteral("修改考场的考场号、地点或座位数"),
         &AdminTool::roomSet},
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
        {QStringLiteral("tickets --room 考场编号 --pdf 文件"),
         QStringLiteral("把一个考场所有已安排座位的考生的准考证打印到一个 PDF 文件"), &AdminTool::tickets},
    };
    return table;
}
