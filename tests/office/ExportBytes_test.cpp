// The bytes of the candidates' CSV export (office::CandidateExport) for hostile values: quotes, line
// breaks, a lone CR, a NUL, leading = + - @, a character outside the BMP. The expected bytes are those
// the export wrote when it still built the whole file in memory: streaming the rows must not change
// one of them. The window's export of its list writes the same bytes.
#include "office/CandidateExport.h"
#include "office/ListExport.h"
#include "tests/office/OfficeFixture.h"

#include <QFile>

namespace {

class ExportBytes : public OfficeTest {};

QVariant text(const char16_t* value, qsizetype size = -1) {
    return QVariant(size < 0 ? QString::fromUtf16(value) : QString::fromUtf16(value, size));
}

TEST_F(ExportBytes, HostileValuesAreWrittenByteForByteAsBefore) {
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("11010519491231002X"),
                                     {{QStringLiteral("姓名"), text(u"张\"三\"")},
                                      {QStringLiteral("性别"), text(u"+")},
                                      {QStringLiteral("民族"), text(u"=1+2")},
                                      {QStringLiteral("婚否"), text(u"-")},
                                      {QStringLiteral("政治面貌"), text(u"@SUM(A1)")},
                                      {QStringLiteral("出生日期"), text(u"a\rb")},
                                      {QStringLiteral("奖惩情况"), text(u"行一\r\n行二\n行三")},
                                      {QStringLiteral("手机号码"), text(u"12\0"
                                                                        u"34",
                                                                        5)},
                                      {QStringLiteral("EMail"), text(u"𠮷@例.cn")},
                                      {QStringLiteral("专业"), text(u"\r=CR")},
                                      {QStringLiteral("审核"), true},
                                      {QStringLiteral("通过"), true},
                                      {QStringLiteral("考场编号"), 2},
                                      {QStringLiteral("座位号"), 7},
                                      {QStringLiteral("理由"), text(u"'")}}));
    ASSERT_TRUE(
        fixture.addCandidate(QStringLiteral("B"), {{QStringLiteral("姓名"), text(u"𠮷田")},
                                                   {QStringLiteral("审核"), true},
                                                   {QStringLiteral("通过"), false},
                                                   {QStringLiteral("理由"), text(u"照片不清晰,\"重拍\"")}}));
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("C")));

    const QString path = fixture.home().file(QStringLiteral("考生.csv"));
    const auto written = office::CandidateExport(*database).writeCsv(path);
    ASSERT_TRUE(written) << written.message().toStdString();
    EXPECT_EQ(*written, 3);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The export before it streamed its rows, for these rows (the NUL included: the array holds it).
    static const char before[] =
        "\xEF\xBB\xBF"
        "\"姓名\",\"性别\",\"民族\",\"婚否\",\"政治面貌\",\"身份证号码\",\"出生日期\",\"手机号码\",\"EMail\","
        "\"户口所在地\",\"应聘岗位\",\"试卷语言\","
        "\"毕业院校\",\"毕业时间\",\"毕业证号\",\"教育类别\",\"学历\",\"学位\",\"专业\",\"方向\","
        "\"外语水平\",\"计算机水平\",\"蒙语水平\",\"专业技术资格取得时间\","
        "\"所服务基层项目\",\"是否为退役大学生士兵\",\"执业资格\",\"工作年限\",\"爱好特长\","
        "\"何年何月至何年何月11\",\"在何地上学1\",\"证明人11\",\"何年何月至何年何月12\","
        "\"在何地上学2\",\"证明人12\",\"何年何月至何年何月13\",\"在何地上学3\",\"证明人13\","
        "\"何年何月至何年何月14\",\"在何地上学4\",\"证明人14\",\"何年何月至何年何月15\","
        "\"在何地上学5\",\"证明人15\",\"何年何月至何年何月21\",\"在何地工作1\",\"担任职务1\",\"证明人21\","
        "\"何年何月至何年何月22\",\"在何地工作2\",\"担任职务2\","
        "\"证明人22\",\"何年何月至何年何月23\",\"在何地工作3\",\"担任职务3\",\"证明人23\","
        "\"何年何月至何年何月24\",\"在何地工作4\",\"担任职务4\",\"证明人24\","
        "\"何年何月至何年何月25\",\"在何地工作5\",\"担任职务5\",\"证明人25\",\"奖惩情况\",\"状态\",\"理由\","
        "\"考场编号\",\"座位号\"\r\n"
        "\"张\"\"三\"\"\",\"'+\",\"'=1+2\",\"'-\",\"'@SUM(A1)\",\"11010519491231002X\",\"a\rb\",\"12\0"
        "34\",\"𠮷@例.cn\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"'\r=CR\",\"\",\"\",\"\",\"\",\"\","
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
        "\"行一\r\n"
        "行二\n"
        "行三\",\"已安排\",\"''\",\"2\",\"7\"\r\n"
        "\"𠮷田\",\"\",\"\",\"\",\"\",\"B\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
        "\"\",\"\",\"\",\"\",\"\",\"\",\"未通过\",\"照片不清晰,\"\"重拍\"\"\",\"\",\"\"\r\n"
        "\"\",\"\",\"\",\"\",\"\",\"C\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
        "\"\",\"\",\"\",\"\",\"\",\"\",\"未提交\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(bytes, QByteArray(before, sizeof before - 1));

    // The window's export of its whole list, in identity-number order, writes the same file.
    const QString listed = fixture.home().file(QStringLiteral("考生名单.csv"));
    const auto listWritten = office::ListExport(*database).writeCsv(listed, {}, {});
    ASSERT_TRUE(listWritten) << listWritten.message().toStdString();
    QFile listFile(listed);
    ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(listFile.readAll(), bytes);
}

} // namespace
