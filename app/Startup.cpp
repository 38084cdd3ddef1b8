#include "app/Startup.h"

#include "app/FieldText.h"
#include "app/Runtime.h"
#include "db/DbOper.h"
#include "db/SqlLiteral.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "support/FileUtil.h"
#include "support/TextCipher.h"
#include "toolkit/MessageBox.h"

#include <QDir>
#include <cstdio>

namespace app::Startup {

namespace {

// Reads one value of 参数 into `target`; a failed query leaves `target` as it is and gives false.
bool readParameter(DbOper& db, const QString& name, QString& target) {
    ado::RecordsetPtr rs;
    if (!db.Query(QStringLiteral("select 值 from 参数 where 名称=") + sql::textLiteral(name), rs, false) ||
        !rs)
        return false;
    target = FieldText(rs, QStringLiteral("值"));
    return true;
}

// "未找到配置文件！", then the file that was looked for and the command that writes it, so that whoever
// sets up the machine knows what to do next.
QString noConfigurationText(const QString& path) {
    QString folder = QDir::toNativeSeparators(platform::programFolder());
    if (folder.contains(u' '))
        folder = u'"' + folder + u'"';
    return QStringLiteral("未找到配置文件！\n"
                          "查找的文件：%1（须为四行）\n"
                          "写入它的命令：qinglan-admin --home %2 config --server 服务器 --login 登录名 "
                          "--database 数据库")
        .arg(QDir::toNativeSeparators(path), folder);
}

} // namespace

Outcome run() {
    Runtime::ExamDate.clear();
    Runtime::ExamTime.clear();
    Runtime::ExamPhase.clear();
    Runtime::PhotoRule.clear();

    support::FileUtil files;
    const QString configFile = platform::programPath(QStringLiteral("Model/Config.ini"));
    const QStringList lines = files.InputText(configFile);
    if (lines.size() != 4) {
        toolkit::showNotice(noConfigurationText(configFile));
        return Outcome::NoConfiguration;
    }

    support::TextCipher cipher;
    const QString key = platform::Settings::configKey();
    QStringList values;
    for (const QString& line : lines)
        values << cipher.UnEncrypt(line, key).value_or(QString()); // an overflow leaves the value empty

    DbOper& db = Runtime::db();
    db.CloseDataBase();
    if (!db.OpenDataBaseSqlServer(values[0], values[1], values[2], values[3], false)) {
        // The candidate sees the plain notice; the driver's cause goes to standard error for whoever
        // looks after the machine.
        std::fprintf(stderr, "qinglan: 数据库连接失败：%s\n", db.LastFailure().toLocal8Bit().constData());
        toolkit::showNotice(QStringLiteral("数据库连接失败！"));
        return Outcome::NoConnection;
    }

    QString temp = platform::temporaryFolder();
    files.CreateDir(temp);
    platform::removeTemporaryPictures(temp); // a candidate's photo is not left behind on a shared machine

    readParameter(db, QStringLiteral("考试日期"), Runtime::ExamDate);
    readParameter(db, QStringLiteral("考试时间"), Runtime::ExamTime);
    if (readParameter(db, QStringLiteral("考试状态"), Runtime::ExamPhase) && Runtime::ExamPhase.isEmpty())
        Runtime::ExamPhase = QStringLiteral("报名");
    readParameter(db, QStringLiteral("照片要求"), Runtime::PhotoRule);
    return Outcome::Ready;
}

} // namespace app::Startup
