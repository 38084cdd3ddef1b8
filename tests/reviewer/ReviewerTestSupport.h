#pragma once

// The reviewer's window on a demo registration database: the office's connection, candidates in the
// states a test needs, finding controls by object name, and every window closed at the end.

#include "office/AuditLog.h"
#include "office/Database.h"
#include "reviewer/ReviewWindow.h"
#include "tests/common/FindControl.h"
#include "tests/common/MessageRecorder.h"
#include "tests/common/PictureBytes.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/RegistrationFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace reviewertest {

class ReviewerTest : public ::testing::Test {
protected:
    using Columns = testsupport::RegistrationFixture::Columns;

    ReviewerTest() : fixture(testsupport::RegistrationFixture::Data::Demo) {}

    void SetUp() override {
        auto opened = office::Database::open();
        ASSERT_TRUE(opened) << opened.message().toStdString();
        database = std::move(opened).value();
    }

    void TearDown() override {
        window.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::processEvents();
    }

    // A candidate who has submitted his application: name and post, and what `more` gives; the other
    // fields that the demo's rules require, and a photo, as a complete application has them, unless
    // `more` gives them otherwise.
    void addSubmitted(const QString& id, const QString& name,
                      const QString& post = QStringLiteral("信息技术"), Columns more = {}) {
        Columns columns{{QStringLiteral("姓名"), name}, {QStringLiteral("应聘岗位"), post}};
        columns << more;
        const Columns complete{{QStringLiteral("性别"), QStringLiteral("男")},
                               {QStringLiteral("民族"), QStringLiteral("汉族")},
                               {QStringLiteral("出生日期"), QStringLiteral("1990-01-01")},
                               {QStringLiteral("手机号码"), QStringLiteral("13800000000")},
                               {QStringLiteral("户口所在地"), QStringLiteral("青岚市")},
                               {QStringLiteral("试卷语言"), QStringLiteral("汉语")},
                               {QStringLiteral("毕业院校"), QStringLiteral("青岚大学")},
                               {QStringLiteral("学历"), QStringLiteral("本科")},
                               {QStringLiteral("照片"), pictureBytes(QSize(30, 40), Qt::gray, "PNG")}};
        for (const auto& [column, value] : complete)
            if (std::none_of(columns.begin(), columns.end(),
                             [&](const auto& given) { return given.first == column; }))
                columns.append({column, value});
        ASSERT_TRUE(fixture.addCandidate(id, columns));
    }

    static QByteArray pictureBytes(QSize size, QColor colour, const char* format = "JPG") {
        QByteArray bytes = testsupport::solidPictureBytes(size, colour, format);
        EXPECT_FALSE(bytes.isEmpty()) << format;
        return bytes;
    }

    reviewer::ReviewWindow* open() {
        window = std::make_unique<reviewer::ReviewWindow>(*database);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window.get();
    }

    // The window's control of that object name (FindControl: missing or twice fails the test).
    template <typename T> T* control(const char* name) {
        return testsupport::find<T>(window.get(), QString::fromLatin1(name));
    }

    // The 考场 tab shown, as the reviewer sees it, then "自动安排座位…" and, on its preview, "确认安排".
    void showRoomsTab() {
        auto* panels = control<QTabWidget>("panels");
        panels->setCurrentWidget(control<QWidget>("rooms"));
        QCoreApplication::processEvents();
    }
    void seatAutomatically() {
        showRoomsTab();
        QTest::mouseClick(control<QPushButton>("autoSeat"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>("confirmSeating"), Qt::LeftButton);
    }

    QVariant value(const QString& sql, const QVariantList& values = {}) { return fixture.value(sql, values); }
    QVariant column(const char* name, const QString& id) {
        return fixture.value(
            QStringLiteral("SELECT %1 FROM 考生 WHERE 身份证号码 = ?").arg(QString::fromUtf8(name)), {id});
    }

    // The audit table 操作记录 as stored, oldest first, one "操作 考生 旧值→新值" per row. Every row must
    // name the office's login and the user who runs the tests.
    QStringList auditTrail() {
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM 操作记录 WHERE coalesce(登录名, '') <> 'demo' "
                                       "OR coalesce(系统用户, '') <> ?"),
                        {office::AuditLog::systemUser()}),
                  QVariant(0LL));
        return value(QStringLiteral("SELECT group_concat(行, char(10)) FROM (SELECT 操作 || ' ' || "
                                    "coalesce(考生, '') || ' ' || coalesce(旧值, '') || '→' || "
                                    "coalesce(新值, '') AS 行 FROM 操作记录 ORDER BY rowid)"))
            .toString()
            .split(u'\n', Qt::SkipEmptyParts);
    }

    testsupport::RegistrationFixture fixture;
    testsupport::MessageRecorder boxes;
    std::unique_ptr<office::Database> database;
    std::unique_ptr<reviewer::ReviewWindow> window;
};

} // namespace reviewertest
