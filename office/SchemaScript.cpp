#include "office/SchemaScript.h"

#include <QFile>

// Q_INIT_RESOURCE must be used outside any namespace; the resource lives in a static library, so it
// is registered on first use.
static void registerSchemaResource() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(schema);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace schema {
namespace {

QString readResource(const QString& name) {
    registerSchemaResource();
    QFile file(QStringLiteral(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The text between the "-- [tables]" and "-- [end tables]" lines, or the whole script without them.
QString tablesSection(const QString& script) {
    static const QString begin = QStringLiteral("-- [tables]");
    static const QString end = QStringLiteral("-- [end tables]");
    const qsizetype from = script.indexOf(begin);
    if (from < 0)
        return script;
    const qsizetype to = script.indexOf(end, from);
    return script.mid(from + begin.size(), to < 0 ? -1 : to - from - begin.size());
}

} // namespace

QString tablesScript(Engine engine) {
    switch (engine) {
    case Engine::Sqlite:
        return readResource(QStringLiteral("sqlite.sql"));
    case Engine::PostgreSql:
        return readResource(QStringLiteral("postgresql.sql"));
    case Engine::SqlServer:
        break;
    }
    return readResource(QStringLiteral("sqlserver.sql"));
}

QString demoScript() {
    return readResource(QStringLiteral("demo.sql"));
}

QStringList statements(const QString& script) {
    QStringList result;
    QString current;
    const auto finish = [&] {
        if (!current.trimmed().isEmpty())
            result.append(current.trimmed());
        current.clear();
    };
    for (const QString& line : tablesSection(script).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QStringLiteral("--")) || trimmed.startsWith(u':'))
            continue;
        if (trimmed.compare(QStringLiteral("GO"), Qt::CaseInsensitive) == 0) {
            finish();
            continue;
        }
        current += line;
        current += u'\n';
        // A PostgreSQL body between "$$" marks holds statements of its own: its lines end nothing.
        const bool insideBody = current.count(QStringLiteral("$$")) % 2 == 1;
        if (trimmed.endsWith(u';') && !insideBody)
            finish();
    }
    finish();
    return result;
}

} // namespace schema
