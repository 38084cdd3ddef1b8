// Schema maintenance: the tables and views of the database, renaming a column, compacting an Access
// file.
#include "db/DbOper.h"
#include "db/DbOperSupport.h"
#include "toolkit/MessageBox.h"

#include <QRegularExpression>
#include <limits>

QStringList DbOper::GetTablesName(bool TABLE, bool view, bool Prompt) {
    return guarded(Prompt, QStringList(), [&] {
        const ado::RecordsetPtr schema = Connection().OpenSchema(ado::adSchemaTables);
        QStringList names;
        const auto append = [&names](const ado::Field& name) {
            // The list is counted in 16 bits, as the callers expect.
            if (names.size() == std::numeric_limits<qint16>::max())
                db::fail(
                    QStringLiteral("溢出：表和视图超过 %1 个。").arg(std::numeric_limits<qint16>::max()));
            names.append(name.Value().toString());
        };
        for (; !schema->Eof(); schema->MoveNext()) {
            const QString type = schema->Fields(QStringLiteral("TABLE_TYPE")).Value().toString();
            const ado::Field name = schema->Fields(QStringLiteral("TABLE_NAME"));
            if (TABLE && type == QStringLiteral("TABLE"))
                append(name);
            if (view && type == QStringLiteral("VIEW"))
                append(name);
        }
        schema->Close();
        return names;
    });
}

bool DbOper::RightBase(const QVariant& IncludeTableNames) {
    if (!OpenDataBase(QString(), false, false))
        return false;
    QStringList wanted;
    if (IncludeTableNames.typeId() == QMetaType::QStringList)
        wanted = IncludeTableNames.toStringList();
    else if (IncludeTableNames.typeId() == QMetaType::QVariantList)
        for (const QVariant& name : IncludeTableNames.toList())
            wanted.append(name.toString());
    if (wanted.isEmpty())
        return true; // the open connection is all that is asked
    const QStringList present = GetTablesName(true, true, false);
    for (const QString& name : wanted)
        if (!present.contains(name))
            return false;
    return true;
}

// The old column is dropped only after the new one was added and the values were copied into it:
// a failed step ends the renaming, and the data stays under the old name.
QVariant DbOper::RENAME_COLUMN(const QString& TableName, const QString& OldFieldName,
                               const QString& NewFieldName, const QString& NewFieldType) {
    const QString table = QStringLiteral("[") + TableName + QStringLiteral("]");
    const QString statements[] = {
        QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN [") + NewFieldName +
            QStringLiteral("] ") + NewFieldType,
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET [") + NewFieldName + QStringLiteral("]=[") +
            OldFieldName + QStringLiteral("]"),
        QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP COLUMN [") + OldFieldName +
            QStringLiteral("]"),
    };
    ado::RecordsetPtr unused;
    for (const QString& statement : statements)
        if (!Query(statement, unused, false))
            break;
    return QVariant();
}

bool DbOper::CompactAccessDatabase(const QString& str_Database, const QString& str_Password, bool Prompt) {
    Q_UNUSED(str_Password) // for the engine, which this platform lacks
    // Folder, file name without extension, extension; either separator ends the folder.
    static const QRegularExpression split(QStringLiteral("^(.+)[\\\\/]([^\\\\/.]+)((.)([^\\\\/.]+))?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch parts = split.match(str_Database);
    if (!parts.hasMatch())
        return true; // no folder, or more than one dot in the name: nothing to do
    const QChar separator = str_Database.at(parts.capturedEnd(1));
    const QString temporary =
        parts.captured(1) + separator + parts.captured(2) + QStringLiteral(".~") + parts.captured(5);
    // Compacting needs the Access database engine (DAO.DBEngine.36), which exists only on Windows
    // with the Access components installed; here it is always missing.
    if (Prompt)
        toolkit::showMessage(
            QStringLiteral("无法压缩数据库 %1：本机没有 Access 数据库引擎（DAO.DBEngine.36），"
                           "不能生成压缩后的文件 %2。")
                .arg(str_Database, temporary),
            toolkit::MsgIcon::Information, toolkit::MsgButtons::Ok, QStringLiteral("错误提示"));
    return false;
}
