#include "registration/ApplicationForm.h"

namespace registration {

namespace {

QList<ApplicationField> buildFields() {
    QList<ApplicationField> fields;
    const auto add = [&](int page, const QString& column, const QString& caption) {
        fields.append({column, caption, page});
    };
    const auto page = [&](int number, std::initializer_list<const char16_t*> pairs) {
        for (auto it = pairs.begin(); it != pairs.end(); it += 2)
            add(number, QString::fromUtf16(*it), QString::fromUtf16(*(it + 1)));
    };
    page(0, {u"姓名",       u"姓名：",       u"性别",     u"性别：",     u"民族",
             u"民族：",     u"婚否",         u"婚否：",   u"政治面貌",   u"政治面貌：",
             u"身份证号码", u"身份证号码：", u"出生日期", u"出生日期：", u"手机号码",
             u"手机号码：", u"EMail",        u"E-Mail：", u"户口所在地", u"户口所在地："});
    page(1, {u"应聘岗位", u"应聘岗位：", u"试卷语言", u"试卷语言："});
    page(2, {u"毕业院校",
             u"毕业院校：",
             u"毕业时间",
             u"毕业时间：",
             u"毕业证号",
             u"毕业证号：",
             u"教育类别",
             u"教育类别：",
             u"学历",
             u"学历：",
             u"学位",
             u"学位：",
             u"专业",
             u"专业：",
             u"方向",
             u"方向：",
             u"外语水平",
             u"外语水平：",
             u"计算机水平",
             u"计算机水平：",
             u"蒙语水平",
             u"蒙语水平：",
             u"专业技术资格取得时间",
             u"专业技术资格及取得时间："});
    page(3, {u"所服务基层项目", u"所服务基层项目：", u"是否为退役大学生士兵", u"是否为退役大学生士兵：",
             u"执业资格", u"执业资格：", u"工作年限", u"工作年限：", u"爱好特长", u"爱好特长："});

    // Page 5: the headings of the two history grids, with the entry's number.
    const QString period = QStringLiteral("何年何月至何年何月");
    for (int n = 1; n <= 5; ++n) {
        const QString entry = QStringLiteral("学习经历%1 ").arg(n);
        add(4, period + u'1' + QString::number(n), entry + period + u'：');
        add(4, QStringLiteral("在何地上学%1").arg(n), entry + QStringLiteral("在何地上学："));
        add(4, QStringLiteral("证明人1%1").arg(n), entry + QStringLiteral("证明人："));
    }
    for (int n = 1; n <= 5; ++n) {
        const QString entry = QStringLiteral("工作经历%1 ").arg(n);
        add(4, period + u'2' + QString::number(n), entry + period + u'：');
        add(4, QStringLiteral("在何地工作%1").arg(n), entry + QStringLiteral("在何地工作："));
        add(4, QStringLiteral("担任职务%1").arg(n), entry + QStringLiteral("担任职务："));
        add(4, QStringLiteral("证明人2%1").arg(n), entry + QStringLiteral("证明人："));
    }
    add(4, QStringLiteral("奖惩情况"), QStringLiteral("奖惩情况："));
    return fields;
}

} // namespace

const QList<ApplicationField>& applicationFields() {
    static const QList<ApplicationField> fields = buildFields();
    return fields;
}

QList<ApplicationField> applicationFields(int page) {
    QList<ApplicationField> fields;
    for (const ApplicationField& field : applicationFields())
        if (field.page == page)
            fields.append(field);
    return fields;
}

QStringList applicationColumns() {
    QStringList columns;
    for (const ApplicationField& field : applicationFields())
        columns << field.column;
    return columns;
}

} // namespace registration
