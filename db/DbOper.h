#pragma once

#include "db/StatementKind.h"
#include "db/ado/Connection.h"
#include "db/ado/Field.h"
#include "db/ado/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>

class QComboBox;
namespace toolkit {
class ABCombo;
class DataGrid;
class FlexGrid;
class PictureControl;
} // namespace toolkit

// The program's only gateway to the database: one connection, statements with automatic reconnect,
// type-aware literals, record insert/update/duplicate check, binary columns and files, list and grid
// fillers and schema maintenance. Every public operation catches its own failures and reports them
// through its result; with Prompt true a failure is also shown in the "错误信息" box.
//
// The operations are implemented in several files by subject:
//   DbOper.cpp          connection and statements
//   DbOperTypes.cpp     column types, operator names and the single-value lookups
//   DbOperRecords.cpp   insert, update and duplicate check from column/value lists
//   DbOperError.cpp     the error box and the description of a failure
//   DbOperImages.cpp    binary columns and files
//   DbOperFillers.cpp   list and grid fillers
//   DbOperSchema.cpp    schema maintenance
class DbOper {
public:
    DbOper();
    ~DbOper();
    DbOper(const DbOper&) = delete;
    DbOper& operator=(const DbOper&) = delete;

    ado::Connection& Connection() { return connection_; }
    bool State() const { return state_; }
    void setState(bool state) { state_ = state; }

    // Schema maintenance.
    bool CompactAccessDatabase(const QString& str_Database, const QString& str_Password, bool Prompt);
    bool RightBase(const QVariant& IncludeTableNames = QVariant());

    // Connection.
    bool OpenDataBase(const QString& ConnectionString, bool Prompt, bool LinkAgain);

    QStringList GetTablesName(bool TABLE, bool view, bool Prompt);

    bool OpenDataBaseAccess(const QString& DataBasePath, const QString& DataBasePassword, bool Prompt);
    bool OpenDataBaseFoxpro(const QString& DataBasePath, bool Prompt);
    bool OpenDataBaseOracle(const QString& DataSource, const QString& UserID, const QString& password,
                            bool Prompt);
    bool OpenDataBaseSqlServer(const QString& DataSource, const QString& UserID, const QString& password,
                               const QString& InitialCatalog, bool Prompt);
    void CloseDataBase();

    QVariant RENAME_COLUMN(const QString& TableName, const QString& OldFieldName, const QString& NewFieldName,
                           const QString& NewFieldType);

    // Statements.
    bool Query(const QString& s, ado::RecordsetPtr& myRs, bool Prompt);
    ado::RecordsetPtr QueryR(const QString& s, bool Prompt);

    // List and grid fillers.
    void MSHFlexGridShow(toolkit::FlexGrid* myMSHFlexGrid, const QString& SQL, ado::RecordsetPtr& myRs,
                         bool Prompt);
    void DataGridShow(toolkit::DataGrid* myDataGrid, const QString& SQL, ado::RecordsetPtr& myRs,
                      bool Prompt);
    // myArr holds a QStringList or QVariantList; anything else is "not an array".
    void ComboAddArr(QComboBox* myCombo, const QVariant& myArr, bool Clear, const QString& myText,
                     bool Prompt);
    void ComboAddValues(QComboBox* myCombo, const QString& TableName, const QString& Filed,
                        const QString& whereStr, bool Clear, const QString& myText, bool Prompt);
    QStringList ComboAddValues2(QComboBox* myCombo, const QString& TableName, const QString& Filed,
                                const QString& whereStr, bool Clear, const QString& RetrunFiled,
                                bool AddCombo);
    void ComboAddFields(QComboBox* myCombo, const QString& TableName, bool Clear, const QString& myText,
                        bool Prompt);
    void ABComboAddFields(toolkit::ABCombo* myCombo, const QString& TableName, bool Clear,
                          const QString& myText, bool Prompt);
    void ABComboAddArr(toolkit::ABCombo* myCombo, const QVariant& myArr, bool Clear, const QString& myText,
                       bool Prompt);
    void ABComboAddValues(toolkit::ABCombo* myCombo, const QString& TableName, const QString& Filed,
                          const QString& whereStr, bool Clear, const QString& myText, bool Prompt);

    // Binary columns and files.
    bool SaveImage(const QString& SQL, const QString& FieldName, QString& myFileName,
                   toolkit::PictureControl* myImageBox, bool Prompt);
    bool OpenImage(const QString& SQL, const QString& FieldName, QString& myFileName,
                   toolkit::PictureControl* myImageBox, bool Prompt);
    bool OpenFile(ado::Field blobColumn, const QString& fileName, bool Prompt);
    bool SaveFile(ado::Field blobColumn, const QString& pathName, bool Prompt);

    // Single-value lookups.
    QString PurposeValues(const QString& TableName, const QString& FieldY, const QString& ValuesY,
                          const QString& FieldMD, bool Prompt);
    QString PurposeValues2(const QString& TableName, const QString& whereStr, const QString& FieldMD,
                           bool Prompt);

    // Records from parallel column/value lists.
    bool EditInsert(const QString& TableName, const QStringList& Field, const QStringList& value,
                    ado::RecordsetPtr& rs, bool Prompt);
    bool EditUpdate(const QString& TableName, const QStringList& Field, const QStringList& value,
                    const QString& debarMeCondition, ado::RecordsetPtr& rs, bool Prompt);
    bool EqualRecord(const QString& TableName, const QStringList& Field, const QStringList& value,
                     const QStringList& CantnEqualFeilds, const QString& debarMeCondition,
                     ado::RecordsetPtr& rs, bool Prompt);

    // Column types. An invalid QVariant is the empty value.
    QVariant ReturnDataType(int TypeID, qint16 ReturnType) const;
    QVariant ReturnMoType(int TypeID, qint16 ReturnType) const;
    QString ReturnOperationSymbol(const QString& Str) const;

    // Sees the text of every statement sent to the database, just before it is sent (tests check the
    // exact statements with it). Statements carry candidates' data, so nothing logs them by default.
    using StatementObserver = std::function<void(const QString& statement)>;
    void setStatementObserver(StatementObserver observer) { statementObserver_ = std::move(observer); }

private:
    struct TypeRow {
        QVariant cell0, cell1, cell2, cell3; // empty rows (MoTypes) hold invalid values
    };
    struct OperationRow {
        QString name, sql;
    };

    void InitDataTypes();
    void InitOperationSymbols();
    static QVariant lookUpType(const TypeRow* rows, int count, int TypeID, qint16 ReturnType);

    // The "错误信息" box (critical icon, OK), shown only when Prompt is true.
    void ShowError(const QString& description, bool Prompt) const;
    // Runs `work`, the body of a public operation, so that nothing is thrown across the operation:
    // when `work` throws, the failure's description (db::currentFailureDescription) goes to the error
    // box when Prompt is true, and the operation returns `onFailure`. Defined in DbOperSupport.h.
    template <typename Result, typename Work>
    Result guarded(bool Prompt, Result onFailure, Work&& work) const;
    template <typename Work> void guarded(bool Prompt, Work&& work) const;

    // OpenDataBase without the error box: sets State, throws ado::Error on failure.
    void openConnection(const QString& ConnectionString, bool LinkAgain);
    // Runs a statement on the open connection as Query and QueryR do; throws ado::Error. On the query
    // path `rs` refers to the new recordset before it opens (so it is the unopened one after a failure).
    void run(const QString& s, sql::SurroundingSpaces spaces, ado::RecordsetPtr& rs);
    // Makes sure the connection is open (as OpenDataBase with an empty string) and runs a statement
    // without any box, throwing the engine's description; the lookups and the record builders use it
    // where they run Query or QueryR with Prompt false, so that they can report the real cause.
    ado::RecordsetPtr runQuietly(const QString& s, sql::SurroundingSpaces spaces);
    void notify(const QString& statement) const;

    // The category of column `name` (cell 2 of its DataTypes row), empty when its type has none.
    QString columnCategory(const ado::RecordsetPtr& typeProbe, const QString& name) const;
    // Fills `rs` with the "where 1=0" probe of the table when it holds nothing. Returns false when there
    // is nothing to build (the operation ends silently); throws the probe's failure when the types are
    // needed but the probe failed.
    bool probeTypes(const QString& TableName, ado::RecordsetPtr& rs, bool nothingToBuild);

    ado::Connection connection_;
    bool state_ = false;
    QString SavedConnectionString;
    std::array<TypeRow, 37> DataTypes;
    std::array<TypeRow, 10> MoTypes;
    std::array<OperationRow, 10> OperationSymbols;
    StatementObserver statementObserver_;
};
