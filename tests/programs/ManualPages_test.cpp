// The manual pages, Chinese and English, as the build makes them from their one source: each renders
// without a warning of the formatter, and lists the commands and options that the programs' --help
// gives, each command with an example.
#include "tests/common/QStringPrinter.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const char* const Languages[] = {"zh_CN", "en"};
const char* const Programs[] = {"qinglan", "qinglan-admin", "qinglan-office"};

QString page(const char* language, const char* program) {
    QFile file(QStringLiteral(QINGLAN_BINARY_DIR "/packaging/man/%1/%2.1")
                   .arg(QString::fromLatin1(language), QString::fromLatin1(program)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString output(const QString& program, const QStringList& arguments, QString* errors = nullptr) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A line of the page as it reads: without the macro, the font changes and the escaped hyphens.
QString plain(QString line) {
    static const QRegularExpression macro(QStringLiteral("^\\.[A-Z]{1,2} "));
    static const QRegularExpression font(QStringLiteral("\\\\f[BIPR]"));
    return line.remove(macro).remove(font).replace(QStringLiteral("\\-"), QStringLiteral("-")).remove(u'"');
}

// The words of a usage line that name no value: the command, its subcommand and its options
// ("assign --key" for "assign ID ROOM SEAT [--key FILE]"). `placeholder` tells a value's word.
QString shape(const QString& line, const QRegularExpression& placeholder) {
    QStringList words;
    for (QString word : QString(line).remove(placeholder).split(u' ', Qt::SkipEmptyParts)) {
        word.remove(u'[').remove(u']');
        if (!word.isEmpty())
            words << word;
    }
    return words.join(u' ');
}

struct Entry {
    QString tag;  // the line after .TP, as written
    QString body; // the lines up to the next entry
};

// The .TP entries of the section whose heading is one of `headings`.
QList<Entry> entries(const QString& text, const QStringList& headings) {
    QList<Entry> found;
    bool inSection = false;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(QStringLiteral(".SH ")))
            inSection = headings.contains(lines[i].mid(4));
        else if (inSection && lines[i] == QStringLiteral(".TP") && i + 1 < lines.size())
            found << Entry{lines[++i], {}};
        else if (inSection && !found.isEmpty())
            found.last().body += lines[i] + u'\n';
    }
    return found;
}

TEST(ManualPages, EveryPageRendersWithoutAWarning) {
    for (const char* language : Languages)
        for (const char* program : Programs) {
            const QString file = QStringLiteral(QINGLAN_BINARY_DIR "/packaging/man/%1/%2.1")
                                     .arg(QString::fromLatin1(language), QString::fromLatin1(program));
            ASSERT_FALSE(page(language, program).isEmpty()) << file.toStdString();
            // As lintian reads a page.
            QString errors;
            const QString text =
                output(QStringLiteral("man"),
                       {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                        QStringLiteral("-l"), QStringLiteral("-Tutf8"), file},
                       &errors);
            EXPECT_EQ(errors, QString()) << file.toStdString();
            EXPECT_TRUE(text.contains(QString::fromLatin1(program))) << file.toStdString();
            EXPECT_EQ(page(language, program).contains(u'@'), false) << "a value left unreplaced";
        }
}

TEST(ManualPages, TheAdminPagesListEveryCommandOfTheHelpWithAnExample) {
    const QString help =
        output(QStringLiteral(QINGLAN_BINARY_DIR "/qinglan-admin"), {QStringLiteral("--help")});
    QStringList forms;
    for (const QString& line : help.split(u'\n'))
        if (line.startsWith(QStringLiteral("  ")) && line.size() > 2 && line[2].isLower())
            forms << line.mid(2);
    ASSERT_GE(forms.size(), 19) << help.toStdString();
    static const QRegularExpression chineseWord(QStringLiteral("\\S*[^\\x00-\\x7F]\\S*"));
    static const QRegularExpression italic(QStringLiteral("\\\\fI.*?\\\\fP"));
    QStringList shapes;
    for (const QString& form : forms)
        shapes << shape(form, chineseWord);

    for (const char* language : Languages) {
        const QList<Entry> commands =
            entries(page(language, "qinglan-admin"), {QStringLiteral("命令"), QStringLiteral("COMMANDS")});
        QStringList listed, listedShapes;
        for (const Entry& entry : commands) {
            listed << plain(entry.tag);
            listedShapes << shape(plain(QString(entry.tag).remove(italic)), chineseWord);
            // The example runs this very form: the program, the command and its subcommand.
            const QStringList head = listedShapes.last().split(u' ').mid(0, 2);
            const QString example =
                QStringLiteral(".B qinglan\\-admin ") + head.value(0).replace(u'-', QStringLiteral("\\-"));
            EXPECT_TRUE(entry.body.contains(example)) << language << ": " << entry.tag.toStdString();
            if (head.size() > 1 && !head[1].startsWith(u'-')) {
                EXPECT_TRUE(entry.body.contains(example + u' ' + head[1]))
                    << language << ": " << entry.tag.toStdString();
            }
        }
        EXPECT_EQ(listedShapes, shapes) << language;
        if (QString::fromLatin1(language) == QStringLiteral("zh_CN")) {
            EXPECT_EQ(listed, forms) << "the Chinese page writes each usage line as the help does";
        }
    }
}

TEST(ManualPages, EveryOptionOfTheUsageIsAnEntryOfTheOptions) {
    // An option stands after a space, a "[" or a "|" (not the "-admin" of a program's name).
    static const QRegularExpression option(QStringLiteral("(?:^|[\\s\\[|])(--?[a-z][a-z-]*)"));
    const auto options = [](const QString& text) {
        QStringList found;
        for (const QRegularExpressionMatch& m : option.globalMatch(text))
            found << m.captured(1);
        return found;
    };
    for (const char* program : Programs) {
        const QString help = output(QStringLiteral(QINGLAN_BINARY_DIR "/") + QString::fromLatin1(program),
                                    {QStringLiteral("--help")});
        QStringList usage;
        for (const QString& line : help.split(u'\n'))
            if (line.startsWith(QStringLiteral("用法：")) || line.startsWith(QStringLiteral("      qinglan")))
                usage << options(line);
        EXPECT_TRUE(usage.contains(QStringLiteral("-h")) && usage.contains(QStringLiteral("--version")))
            << program << ": " << help.toStdString();
        for (const char* language : Languages) {
            QStringList tags;
            for (const Entry& entry :
                 entries(page(language, program), {QStringLiteral("选项"), QStringLiteral("OPTIONS")}))
                tags << options(plain(entry.tag));
            for (const QString& o : usage)
                EXPECT_TRUE(tags.contains(o)) << program << ' ' << language << ": " << o.toStdString();
        }
    }
}

} // namespace
