/*
 * Carries out the commands of the back office: a command member reads its options and words, calls
 * classes of office/ and prints the outcome. take() unwraps an office Result or throws its message
 * as a ToolFailure, so a member can run straight down and reaches its report of success after the
 * work has succeeded. Members that need the database share the connection that database() opens at
 * first use, while verify opens one of its own because it can do without. Members that may have to
 * sign pass on the signer that signerFrom() builds. Results go to out_, and warnings beside a
 * result to err_.
 */
#include "tools/AdminTool.h"

#include "db/ado/ConnectionString.h"
#include "office/AuditLog.h"
#include "office/CandidateExport.h"
#include "office/CandidateQuery.h"
#include "office/Candidates.h"
#include "office/CheckIn.h"
#include "office/Completeness.h"
#include "office/ConfigFile.h"
#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "office/ExamParameters.h"
#include "office/FieldRules.h"
#include "office/PasswordReset.h"
#include "office/RegistrationSchema.h"
#include "office/Resigning.h"
#include "office/Review.h"
#include "office/RoomTickets.h"
#include "office/Rooms.h"
#include "office/Seating.h"
#include "office/ServerLogins.h"
#include "office/ShownApplication.h"
#include "office/SigningKey.h"
#include "office/TicketCheck.h"
#include "platform/ProgramFolder.h"
#include "tools/CommandLine.h"
#include "tools/ConsoleInput.h"
#include "tools/ConsoleOutput.h"
#include "tools/ToolFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace {

// The value of an office operation, or its failure as the tool's failure.
template <typename T> T take(office::Result<T> result) {
    // The Result comes in by value so that its value can be moved out, which lets a type that
    // cannot be copied, such as the owner of the open database, pass through.
    if (!result)
        throw ToolFailure{result.message()};
    return std::move(result).value();
}

// C++ prefers a plain function to a template when both fit equally, so a Result<void> lands here,
// where there is no value to hand back.
void take(const office::Result<void>& result) {
    if (!result)
        throw ToolFailure{result.message()};
}

// config and showConfig both find their file through here, so the same --office switch leads to
// the same file when writing and when reading back.
QString configPath(const CommandLine& line) {
    return line.has(QStringLiteral("--office")) ? office::ConfigFile::officePath()
                                                : office::ConfigFile::clientPath();
}

// The signer of a deciding command: the key of "--key FILE", else of the QINGLAN_OFFICE_KEY setting;
// none when neither names one.
office::DecisionSigner signerFrom(const CommandLine& line) {
    // A --key on the command line wins, and the setting is then not looked at.
    const QString file = line.has(QStringLiteral("--key")) ? line.value(QStringLiteral("--key"))
                                                           : office::SigningKey::settingFile();
    // No key file is not an error here: the signer without a key goes to the office class that was
    // asked to do the work. A file that is named but cannot be read does end the command, instead
    // of falling back to that empty signer.
    if (file.isEmpty())
        return {};
    return office::DecisionSigner(take(office::SigningKey::read(file)));
}

// What a review is made on: the digest of "--expect-digest D", as show printed it, and the state of
// "--expect-state S"; without either, the row as the review reads it.
std::optional<office::ShownApplication> shownFrom(const CommandLine& line) {
    // The two options combine freely: neither gives an empty optional, the digest alone or the
    // state alone gives that one condition, and both together give the digest with the state added
    // to it.
    std::optional<office::ShownApplication> shown;
    if (line.has(QStringLiteral("--expect-digest"))) {
        const QString digest = line.value(QStringLiteral("--expect-digest"));
        shown = office::ShownApplication::fromDigest(digest);
        // Text that is no digest has to stop the command, since an empty optional would mean that
        // nothing was expected and the review would go ahead without the condition.
        if (!shown)
            throw ToolFailure{QStringLiteral("摘要必须是 show 显示的 64 位十六进制数字：%1").arg(digest)};
    }
    if (!line.has(QStringLiteral("--expect-state")))
        return shown;
    const QString stateName = line.value(QStringLiteral("--expect-state"));
    const std::optional<office::CandidateState> state = office::stateNamed(stateName);
    if (!state)
        throw ToolFailure{
            QStringLiteral("没有“%1”这种状态（可用：%2）。").arg(stateName, office::stateNames())};
    // expecting() builds on the digest already parsed; inState() starts from the state alone.
    return shown ? shown->expecting(*state) : office::ShownApplication::inState(*state);
}

// The door's cells for one checked code: 有效 or 无效 and why, then, whenever the signature verifies, the
// signed name, identity number, room, seat and exam date, and what the database says.
QStringList doorCells(bool valid, const QString& reason, const office::TicketCheck::Outcome& outcome) {
    // An accepted code for room 3, seat 12 gives 有效, name, identity number, 考场 3, 座位 12, the exam
    // date and perhaps the database's text. A refused code without a payload gives just 无效 and the
    // reason.
    QStringList cells{valid ? QStringLiteral("有效") : QStringLiteral("无效")};
    if (!valid)
        cells << reason;
    // The payload is tested apart from `valid`, because a refused code can still carry signed
    // data, and the staff then see whose ticket it is.
    if (const std::optional<registration::TicketPayload>& p = outcome.payload) {
        cells << p->name << p->id << QStringLiteral("考场 ") + p->room << QStringLiteral("座位 ") + p->seat
              << QStringLiteral("考试日期 ") + p->examDate;
        // An empty text adds no cell, so the number of cells in a line varies.
        if (const QString database = office::TicketCheck::rowText(outcome.row); !database.isEmpty())
            cells << database;
    }
    return cells;
}

// What the door's line says of an admitted candidate's arrival: recorded now, or when he came before.
QString arrivalText(const office::CheckIn::Answer& answer) {
    // A failure to record the arrival comes first, so that it is not hidden behind the text of an
    // arrival.
    if (!answer.arrivalFailure.isEmpty())
        return answer.arrivalFailure;
    // The empty string tells checkin to add no cell for the arrival.
    if (!answer.admission)
        return QString();
    const office::Arrival& arrival = answer.admission->arrival;
    // `earlier` marks a candidate who had already checked in: the line then gives the time and
    // computer of that first arrival, which lets the staff notice a ticket shown twice.
    if (answer.admission->earlier)
        return QStringLiteral("已于 %1 签到（%2）").arg(arrival.time, arrival.computer);
    return QStringLiteral("签到 %1").arg(arrival.time);
}

// Answers each line of standard input that is not empty (a barcode scanner types one code a line, and
// the staff may type an identity number) with the line `answer` makes of it, as soon as it is read.
void answerScannedLines(QTextStream& out, const std::function<QString(const QString&)>& answer) {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        throw ToolFailure{QStringLiteral("无法读取标准输入。")};
    while (!input.atEnd()) {
        // readLine() keeps the line end, so trimming removes it along with stray blanks; a line of
        // blanks alone then counts as empty and gets no answer.
        const QString scanned = QString::fromUtf8(input.readLine()).trimmed();
        if (scanned.isEmpty())
            continue;
        // Nothing is added after the answer, so the callback has to supply the complete line. The
        // flush shows it at once, even when the output is a pipe.
        out << answer(scanned) << Qt::flush;
    }
}

} // namespace

// The text can contain words typed on the command line, so it goes through console::cell before it
// is printed.
void AdminTool::done(const QString& what) {
    out_ << console::cell(what) << Qt::endl;
}

void AdminTool::config(const CommandLine& line) {
    const QString server = line.value(QStringLiteral("--server"));
    // The embedded engine has no logins: its configuration holds no password, and none is asked for.
    std::optional<QString> password;
    // The optional keeps two cases apart: an empty string is a configuration without a password,
    // while no value at all means that standard input could not be read.
    if (ado::ConnectionString::isEmbedded(server))
        password = QString();
    else
        password = console::readSecretLine(QStringLiteral("数据库密码："));
    if (!password)
        throw ToolFailure{QStringLiteral("无法从标准输入读取密码。")};
    const QString path = configPath(line);
    // Who may read the file follows the same --office switch as its path, so the office's password
    // is written for the owner alone and the client's file stays readable to everyone.
    const auto readers = line.has(QStringLiteral("--office")) ? office::ConfigFile::Readers::Owner
                                                              : office::ConfigFile::Readers::Everyone;
    take(office::ConfigFile::write(
        path,
        {server, line.value(QStringLiteral("--login")), *password, line.value(QStringLiteral("--database"))},
        readers));
    done(QStringLiteral("已写入 %1。").arg(path));
}

void AdminTool::showConfig(const CommandLine& line) {
    const office::ConnectionConfig config = take(office::ConfigFile::read(configPath(line)));
    // Of the password the output says whether one is set, not what it is.
    out_ << QStringLiteral("服务器：") << config.server << '\n'
         << QStringLiteral("登录名：") << config.login << '\n'
         << QStringLiteral("数据库：") << config.database << '\n'
         << QStringLiteral("密码：")
         << (config.password.isEmpty() ? QStringLiteral("未设置") : QStringLiteral("已设置")) << Qt::endl;
}

void AdminTool::initDb(const CommandLine& line) {
    using Demo = office::RegistrationSchema::Demo;
    const Demo demo = line.has(QStringLiteral("--demo")) ? Demo::With : Demo::Without;
    // database(true) allows a missing embedded file to be created, which works because this is the
    // command's first use of the connection. The Result is examined here instead of in take() so
    // that the message can get its prefix.
    if (const auto created = office::RegistrationSchema::createTables(database(true).connection(), demo);
        !created)
        throw ToolFailure{QStringLiteral("创建数据表失败：") + created.message()};
    done(demo == Demo::With ? QStringLiteral("数据表和演示考试数据已就绪。")
                            : QStringLiteral("数据表已就绪。"));
}

// The three login commands differ in the role alone. They read word 0 without a check, so their
// usage lines must require the name.
void AdminTool::addClientLogin(const CommandLine& line) {
    addLogin(office::ServerLogins::Role::Client, line.positional()[0]);
}

void AdminTool::addOfficeLogin(const CommandLine& line) {
    addLogin(office::ServerLogins::Role::Office, line.positional()[0]);
}

void AdminTool::addDoorLogin(const CommandLine& line) {
    addLogin(office::ServerLogins::Role::Door, line.positional()[0]);
}

void AdminTool::addLogin(office::ServerLogins::Role role, const QString& name) {
    // The password is read from standard input, not taken as a word, because command lines can end
    // up in the shell's history and in process lists. It is read before the database is opened.
    const std::optional<QString> password = console::readSecretLine(QStringLiteral("新登录名的密码："));
    if (!password)
        throw ToolFailure{QStringLiteral("无法从标准输入读取密码。")};
    take(office::ServerLogins(database()).add(role, name, *password));
    done(QStringLiteral("已添加登录名 %1（%2）。").arg(name, office::ServerLogins::roleName(role)));
}

void AdminTool::setParam(const CommandLine& line) {
    const bool force = line.has(QStringLiteral("--force"));
    const QString& name = line.positional()[0];
    const QString& value = line.positional()[1];
    // Of all parameters, the phase alone can bring a warning here; for other names the text stays
    // empty and --force makes no difference to this check.
    const QString warning =
        name == office::ExamParameters::phase() ? office::ExamParameters::phaseWarning(value) : QString();
    // The refusal comes before the key is read or the database opened, so a warned change without
    // --force touches neither.
    if (!warning.isEmpty() && !force)
        throw ToolFailure{warning + QStringLiteral("确需如此，请加 --force。")};
    // Changing a parameter can make existing signatures invalid, as a new exam date does, so set()
    // gets the signer and returns how many passes it signed again.
    const office::SignedPasses resigned =
        take(office::ExamParameters(database(), signerFrom(line)).set(name, value, force));
    // With --force the warning is still given, once the change has been made, and on the error
    // stream so that the output holds the result alone.
    if (!warning.isEmpty())
        err_ << "qinglan-admin: " << warning << Qt::endl;
    done(QStringLiteral("已将参数 %1 设为 %2。").arg(name, value));
    reportResigned(resigned);
}

// Stays silent at zero, so setParam and roomSet print no extra line when no signature was
// affected; resign prints its own line for that case. The seated candidates are part of the
// passes: 12 passes with 5 seated means 12 signatures in all, not 17.
void AdminTool::reportResigned(const office::SignedPasses& resigned) {
    if (resigned.passes > 0)
        done(QStringLiteral("已重新签名 %1 名考生的审核通过（其中 %2 名已安排座位）。")
                 .arg(resigned.passes)
                 .arg(resigned.seated));
}

void AdminTool::resign(const CommandLine& line) {
    // Without --room the optional stays empty and resign() gets no room to keep to.
    std::optional<int> room;
    if (line.has(QStringLiteral("--room")))
        room = CommandLine::wholeNumber(line.value(QStringLiteral("--room")), QStringLiteral("考场编号"));
    const office::SignedPasses resigned = take(office::Resigning(database(), signerFrom(line)).resign(room));
    reportResigned(resigned);
    if (resigned.passes == 0)
        done(QStringLiteral("没有需要重新签名的审核通过。"));
    // Independent of the count above: with 0 passes and 2 unexplained, the output says that
    // nothing needed signing and then names the 2 who must be reviewed again.
    if (resigned.unexplained > 0)
        done(QStringLiteral("%1 名考生的签名不是因考试日期或考场号的改动而失效（审核后资料被改动过），"
                            "未重新签名：请重新审核。")
                 .arg(resigned.unexplained));
}

// The required fields are read from the database at each call, so a rule just changed counts at
// once. The photo enters as a yes or no: empty bytes count as no photo.
QStringList AdminTool::missing(const office::CandidateWithPhoto& candidate) {
    return office::Completeness::missing(candidate.record.application, !candidate.photo.isEmpty(),
                                         take(office::FieldRules(database()).required()));
}

void AdminTool::review(const CommandLine& line) {
    // The expectations are parsed before the signer and the connection are made, so a mistyped
    // digest or state ends the command early.
    const std::optional<office::ShownApplication> shown = shownFrom(line);
    office::Review review(database(), signerFrom(line));
    const QString& id = line.positional()[0];
    // Whatever is not --pass is handled as --fail, so the usage line has to demand one of the two.
    if (line.has(QStringLiteral("--pass"))) {
        // What the application lacks, read as it is decided on: a pass is made, and the output says so.
        const QString lacks =
            office::Completeness::describe(missing(take(office::Candidates(database()).findWithPhoto(id))));
        take(review.pass(id, shown));
        // The warning was worked out before the pass but is printed after it succeeded, so a
        // refused pass does not also print a note about missing fields.
        if (!lacks.isEmpty())
            out_ << QStringLiteral("注意：考生 %1 的报名表不完整（%2）。").arg(id, lacks) << Qt::endl;
        done(QStringLiteral("已将考生 %1 审核为通过。").arg(id));
    } else {
        const QString reason = line.value(QStringLiteral("--fail"));
        take(review.fail(id, reason, shown));
        done(QStringLiteral("已将考生 %1 审核为不通过，理由：%2。").arg(id, reason));
    }
}

void AdminTool::assign(const CommandLine& line) {
    const QString& id = line.positional()[0];
    // The room is given by its 编号, the id that room list prints first, not by its 考场号. Both
    // numbers are parsed before the key or the database is needed.
    const int room = CommandLine::wholeNumber(line.positional()[1], QStringLiteral("考场编号"));
    const int seat = CommandLine::wholeNumber(line.positional()[2], QStringLiteral("座位号"));
    take(office::Seating(database(), signerFrom(line)).assign(id, room, seat));
    done(QStringLiteral("已安排考生 %1 到考场 %2 的 %3 号座位。").arg(id).arg(room).arg(seat));
}

void AdminTool::assignAll(const CommandLine& line) {
    office::SeatingOptions options;
    // The seed is set when --shuffle is given; otherwise the options keep their default.
    if (line.has(QStringLiteral("--shuffle")))
        options.shuffleSeed =
            CommandLine::wholeNumber(line.value(QStringLiteral("--shuffle")), QStringLiteral("随机种子"));
    const office::AutoSeating seated = take(office::Seating(database(), signerFrom(line)).assignAll(options));
    out_ << QStringLiteral("已安排 %1 名考生。").arg(seated.seated) << Qt::endl;
    // These two remainders are separate. Unseated candidates lack a free seat: if 100 could be
    // seated and 90 seats are free, 90 are seated and 10 are counted here. Unvouched ones have no
    // valid signature and need a new review, not more seats.
    if (seated.unseated > 0)
        out_ << QStringLiteral("考场座位已满，还有 %1 名已通过的考生没有座位。").arg(seated.unseated)
             << Qt::endl;
    if (seated.unvouched > 0)
        out_ << QStringLiteral(
                    "%1 名考生未验证（标为审核通过，但没有有效的后台签名），未安排座位：请重新审核。")
                    .arg(seated.unvouched)
             << Qt::endl;
}

void AdminTool::list(const CommandLine& line) {
    office::CandidateListFilter filter;
    if (line.has(QStringLiteral("--state"))) {
        filter.state = office::stateNamed(line.value(QStringLiteral("--state")));
        // An unknown name has to be refused, because an empty filter.state also stands for no
        // filter and the command would list candidates of all states.
        if (!filter.state)
            throw ToolFailure{QStringLiteral("未知的状态：%1（可用：%2）")
                                  .arg(line.value(QStringLiteral("--state")), office::stateNames())};
    }
    filter.search = line.value(QStringLiteral("--search"));
    office::CandidateOrder order;
    // The queue of 待审核 in the order of submission, oldest first; any other list with the undecided
    // first, then the newest decisions last.
    if (filter.state == office::CandidateState::AwaitingReview)
        order.column = office::CandidateColumn::Submitted;
    else
        order.newestDecisionsLast = true;
    // The callback gets its values in this order, so the indexes v[0] to v[5] below depend on it.
    const QStringList columns{QStringLiteral("身份证号码"), QStringLiteral("姓名"),
                              QStringLiteral("考场编号"),   QStringLiteral("座位号"),
                              QStringLiteral("理由"),       QStringLiteral("提交时间")};
    QString rows; // printed once the whole list is read, so that a failure prints no part of it
    take(office::CandidateQuery(database())
             .forEachRow(filter, order, columns, [&](const QStringList& v, office::CandidateState state) {
                 // A reason belongs to a failed review only; an older one stays in the row after a pass.
                 const QString reason = state == office::CandidateState::Failed ? v[4] : QString();
                 // The state is not among the queried columns; it goes in as the third cell, which
                 // moves 考场编号 (v[2]) to the fourth. The order here must match the heading printed
                 // below.
                 rows += console::row({v[0], v[1], office::stateName(state), v[2], v[3], reason, v[5]});
             }));
    out_ << QStringLiteral("身份证号码\t姓名\t状态\t考场编号\t座位号\t理由\t提交时间") << '\n' << rows;
}

void AdminTool::log(const CommandLine& line) {
    // value(0) gives an empty string when no word was typed, where [0] would require one, so the
    // candidate is optional here. The entries are read before the heading is printed, so a failed
    // read prints no table.
    const QList<office::AuditEntry> entries =
        take(office::AuditLog(database()).entries(line.positional().value(0)));
    out_ << QStringLiteral("时间\t登录名\t系统用户\t操作\t考生\t旧值\t新值") << '\n';
    for (const office::AuditEntry& e : entries)
        out_ << console::row({e.time, e.login, e.systemUser, e.action, e.candidate, e.oldValue, e.newValue});
}

void AdminTool::show(const CommandLine& line) {
    const QString& id = line.positional()[0];
    const QString photoFile = line.value(QStringLiteral("--photo"));
    // The format is checked for its failure alone: a file name that cannot be used ends the
    // command before the database is opened.
    if (line.has(QStringLiteral("--photo")))
        take(office::CandidateExport::photoFileFormat(photoFile));
    const office::CandidateWithPhoto shown = take(office::Candidates(database()).findWithPhoto(id));
    const office::CandidateRecord& record = shown.record;
    // The photo is written before the first line is printed, so a failure here leaves no
    // half-printed record that looks like success.
    if (line.has(QStringLiteral("--photo")))
        take(office::CandidateExport(database()).writePhoto(id, photoFile));
    // No page has the number -1, so the first field always prints a heading. Pages count from 0
    // and are shown from 1: page 0 prints as 第 1 页. A heading appears at each change of page, so
    // the fields must come grouped by page.
    int page = -1;
    for (const auto& [field, value] : record.application) {
        if (field.page != page) {
            page = field.page;
            out_ << QStringLiteral("—— 第 %1 页 ——").arg(page + 1) << '\n';
        }
        out_ << field.caption << value << '\n';
    }
    const auto yesNo = [](bool flag) { return flag ? QStringLiteral("是") : QStringLiteral("否"); };
    const QString lacks = office::Completeness::describe(missing(shown));
    // An application not yet submitted gets a blank, since missing fields mean nothing before
    // then; after that it is 完整 or the list of what is missing.
    const QString completeness = record.state == office::CandidateState::NotSubmitted ? QString()
                                 : lacks.isEmpty() ? QStringLiteral("完整")
                                                   : lacks;
    // The digest that ends this block is computed from the same record and photo that were
    // printed, so giving it to the review's --expect-digest ties the decision to what was seen
    // here.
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
         << QStringLiteral("提交时间：") << record.submitted << '\n'
         << QStringLiteral("完整性：") << completeness << '\n'
         << QStringLiteral("摘要：") << office::ShownApplication::of(shown).digest() << '\n';
    if (line.has(QStringLiteral("--photo")))
        done(QStringLiteral("已把照片写入 %1。").arg(photoFile));
}

void AdminTool::roomList(const CommandLine&) {
    out_ << QStringLiteral("编号\t考场号\t座位数\t已安排\t地点") << '\n';
    // take() returns the list by value, and the range-for keeps that temporary alive for the whole
    // loop.
    for (const office::Room& r : take(office::Rooms(database()).list()))
        out_ << console::row({QString::number(r.id), QString::number(r.number),
                              r.seats ? QString::number(*r.seats) : QString(), QString::number(r.seated),
                              r.place});
}

void AdminTool::roomAdd(const CommandLine& line) {
    const QStringList& words = line.positional();
    office::Room room;
    // Words 0 to 3 are read without a check of their count, so the usage line must require all
    // four. The three numbers are parsed before the database is opened.
    room.id = CommandLine::wholeNumber(words[0], QStringLiteral("考场编号"));
    room.number = CommandLine::wholeNumber(words[1], QStringLiteral("考场号"));
    room.seats = CommandLine::wholeNumber(words[2], QStringLiteral("座位数"));
    room.place = words[3];
    take(office::Rooms(database()).add(room));
    done(office::Rooms::added(room));
}

void AdminTool::roomSet(const CommandLine& line) {
    const QStringList& words = line.positional();
    const int id = CommandLine::wholeNumber(words[0], QStringLiteral("考场编号"));
    // words[1] names what to change and words[2] is the new value, both handed on as text for
    // Rooms to judge. The signer goes along because a changed 考场号 makes the signatures of those
    // seated there invalid.
    const office::SignedPasses resigned =
        take(office::Rooms(database(), signerFrom(line)).set(id, words[1], words[2]));
    // The two texts go in with one arg() call, which fills both places at once: a typed value such
    // as %3 is then not itself taken for a place to fill.
    done(QStringLiteral("已将考场 %1 的%2改为 %3。").arg(id).arg(words[1], words[2]));
    reportResigned(resigned);
}

void AdminTool::rulesList(const CommandLine&) {
    out_ << QStringLiteral("字段\t要求") << '\n';
    for (const support::FieldRule& rule : take(office::FieldRules(database()).list()))
        out_ << console::row({rule.field, rule.description()});
}

void AdminTool::rulesSet(const CommandLine& line) {
    // The rule is built from this command's options alone, without reading a stored one: leaving
    // out --required makes the field optional, and digits stays 0 unless --digits is given.
    support::FieldRule rule{line.positional()[0], line.has(QStringLiteral("--required")),
                            line.value(QStringLiteral("--format")), 0};
    if (line.has(QStringLiteral("--digits")))
        rule.digits =
            CommandLine::wholeNumber(line.value(QStringLiteral("--digits")), QStringLiteral("位数"));
    take(office::FieldRules(database()).set(rule));
    done(rule.field + QStringLiteral("：") + rule.description());
}

void AdminTool::rulesClear(const CommandLine&) {
    // clear() returns how many rules it removed, so on an empty table the line reports 0 and is no
    // failure.
    done(QStringLiteral("已去掉 %1 条规则。").arg(take(office::FieldRules(database()).clear())));
}

void AdminTool::exportCandidates(const CommandLine& line) {
    office::CandidateExport exporter(database());
    const int written = take(exporter.writeCsv(line.positional()[0]));
    // This line is out before the photos start, so it still stands if their export then fails. The
    // path is filled in last, so a % in a file name is not taken for a place to fill.
    out_ << QStringLiteral("已导出 %1 名考生到 %2。").arg(written).arg(line.positional()[0]) << Qt::endl;
    if (!line.has(QStringLiteral("--photos")))
        return;
    const office::PhotoExport photos = take(exporter.writePhotos(line.value(QStringLiteral("--photos"))));
    out_ << QStringLiteral("已导出 %1 张照片；%2 名考生没有照片。")
                .arg(photos.written)
                .arg(photos.withoutPhoto)
         << Qt::endl;
    // A photo that cannot be exported does not fail the command: the others are written, and each
    // one skipped is named on the error stream.
    for (const QString& id : photos.skipped)
        err_ << "qinglan-admin: "
             << QStringLiteral("考生 %1 的照片无法导出（不是图片，或身份证号码不能作文件名）。").arg(id)
             << Qt::endl;
}

void AdminTool::resetPassword(const CommandLine& line) {
    const QString& id = line.positional()[0];
    // The command takes no password from the user: reset() returns the new one, and the line below
    // is where the staff learn it.
    const QString password = take(office::PasswordReset(database()).reset(id));
    out_ << QStringLiteral("考生 %1 的新密码：%2").arg(id, password) << Qt::endl;
}

void AdminTool::keygen(const CommandLine& line) {
    const QString secret = line.value(QStringLiteral("--secret"));
    // Checked before generate(), so a refused place leaves no key file behind. The result is the
    // program folder that holds the path, or empty when none does.
    if (const QString folder = platform::programFolderHolding(secret); !folder.isEmpty())
        throw ToolFailure{QStringLiteral("秘密密钥不能放在程序目录 %1 里：请放在只有人事部门能访问的地方。")
                              .arg(QDir::toNativeSeparators(folder))};
    // The public key goes to the path from which verify reads it, so this computer can check
    // signatures at once; other computers need the copy that the message asks for.
    const QString publicFile = registration::PublicKey::path();
    take(office::SigningKey::generate(secret, publicFile));
    done(QStringLiteral("已生成签名密钥：秘密密钥 %1（只有本人可读，请妥善保管，不要放进任何程序目录），"
                        "公钥 %2（请复制到每台考生机程序目录的 %3 里）。")
             .arg(QDir::toNativeSeparators(secret), QDir::toNativeSeparators(publicFile),
                  QDir::toNativeSeparators(QStringLiteral("Model/"))));
}

void AdminTool::verify(const CommandLine& line) {
    const QString examDate = line.value(QStringLiteral("--exam-date")).trimmed();
    // A blank date has to be refused, because further on an empty examDate would look the same as
    // leaving the option out, and the date would silently go unchecked.
    if (line.has(QStringLiteral("--exam-date")) && examDate.isEmpty())
        throw UsageError{QStringLiteral("--exam-date 后面缺少考试日期。")};
    const std::optional<registration::PublicKey> key =
        registration::PublicKey::read(registration::PublicKey::path());
    // Without the public key no signature can be checked, so this ends the command, unlike a
    // missing database.
    if (!key)
        throw ToolFailure{QStringLiteral("无法读取公钥 %1。")
                              .arg(QDir::toNativeSeparators(registration::PublicKey::path()))};
    // The database is a help, not a need: without one every code is still checked by its signature.
    std::unique_ptr<office::Database> db;
    // database() is not used here because it throws when opening fails. A missing configuration
    // file is passed over silently, while a failed opening gives a warning and the check goes on
    // with signatures alone.
    if (!line.has(QStringLiteral("--offline")) &&
        QFileInfo::exists(office::ConfigFile::officeConnectionPath())) {
        if (auto opened = office::Database::open())
            db = std::move(opened).value();
        else
            err_ << "qinglan-admin: " << QStringLiteral("数据库不可用，只核验签名：") << opened.message()
                 << Qt::endl;
    }
    // db.get() is null when no database was opened. db is declared before check, so it is
    // destroyed after it and the pointer stays valid throughout the loop.
    const office::TicketCheck check(*key, db.get(), examDate);
    answerScannedLines(out_, [&](const QString& scanned) {
        const office::TicketCheck::Outcome outcome = check.check(scanned);
        return console::row(
            doorCells(outcome.valid(), office::TicketCheck::reason(outcome.verdict), outcome));
    });
}

void AdminTool::checkin(const CommandLine&) {
    // Unlike verify, this command has to record arrivals, so a database that cannot be opened ends
    // it here, before a code is read.
    office::CheckIn door = take(office::CheckIn::withInstalledKey(database()));
    answerScannedLines(out_, [&](const QString& scanned) {
        const office::CheckIn::Answer answer = door.check(scanned);
        // The first cell follows admitted(), not the ticket's own verdict, so a code whose
        // signature verifies can still show 无效 with the reason, followed by its signed data.
        QStringList cells = doorCells(answer.admitted(), answer.reason(), answer.ticket);
        if (const QString arrival = arrivalText(answer); !arrival.isEmpty())
            cells << arrival;
        return console::row(cells);
    });
}

void AdminTool::tickets(const CommandLine& line) {
    const int room =
        CommandLine::wholeNumber(line.value(QStringLiteral("--room")), QStringLiteral("考场编号"));
    const QString path = line.value(QStringLiteral("--pdf"));
    const office::PrintedTickets printed = take(office::RoomTickets(database()).writePdf(room, path));
    out_ << QStringLiteral("已把考场 %1 的 %2 张准考证写入 %3。").arg(room).arg(printed.printed).arg(path)
         << Qt::endl;
    // Candidates without a valid signature are left out of the PDF and counted here, so
    // printed.printed can be lower than the number seated in the room.
    if (printed.unverified > 0)
        out_ << QStringLiteral(
                    "%1 名考生未验证（标为审核通过，但没有有效的后台签名），没有准考证：请重新审核。")
                    .arg(printed.unverified)
             << Qt::endl;
}

// Both streams are kept as references, so they must outlive the tool.
AdminTool::AdminTool(QTextStream& out, QTextStream& err) : out_(out), err_(err) {}

// Defined here because the header merely declares office::Database, and unique_ptr needs the
// complete type to delete it.
AdminTool::~AdminTool() = default;

// createMissing counts at the call that opens the connection; once db_ is set, later calls return
// it whatever they pass. If opening fails, take() throws before the assignment, so db_ stays
// empty. The reference is valid as long as the tool lives.
office::Database& AdminTool::database(bool createMissing) {
    if (!db_)
        db_ = take(office::Database::open(createMissing ? office::Database::Creation::CreateMissing
                                                        : office::Database::Creation::ExistingOnly));
    return *db_;
}
