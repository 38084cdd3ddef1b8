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
#include <utility>

class QComboBox;
namespace db {
struct FailureReport;
}
namespace toolkit {
class ABCombo;
class DataGrid;
class FlexGrid;
class PictureControl;
} // namespace toolkit

// The program's only gateway to the database: one connection, statements with automatic reconnect,
// type-aware literals, record insert/update/duplicate check, binary columns and files, list and grid
// fillers and schema maintenance. Every public operation catches its own failures and reports them
// through its result; with Prompt true a failure is also shown in the "错误信息" box. A failure of the
// server's driver shows the client's own sentence, the driver's words under the box's details; every
// such failure also goes to standard error.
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

    // The one connection, shared by every operation (and by the recordsets they hand out).
    ado::Connection& Connection() { return connection_; }
    // True after the last OpenDataBase succeeded (also when it only kept the open connection); false
    // after a failed one and after CloseDataBase.
    bool State() const { return state_; }
    // The description of the latest failure of an operation, shown in a box or not, with passwords
    // masked (for a driver's failure its own text, SQLSTATE and code); empty before the first. For a
    // caller that reports a failure in its own words.
    const QString& LastFailure() const { return lastFailure_; }

    // Schema maintenance.
    // Compacting needs the Access database engine, which this platform lacks: returns true without
    // doing anything for a path without folder or with more than one dot in its name, else shows why
    // it cannot compact (title "错误提示", information icon; only with Prompt) and returns false.
    bool CompactAccessDatabase(const QString& str_Database, const QString& str_Password, bool Prompt);
    // True when the connection can be opened and (when IncludeTableNames holds a QStringList or
    // QVariantList with names) the database has every named table or view. Shows nothing.
    bool RightBase(const QVariant& IncludeTableNames = QVariant());

    // Connection.
    // Makes sure the connection is open. With LinkAgain false an open connection is kept when
    // ConnectionString is blank or equal to the remembered one, and replaced for any other string; with
    // LinkAgain true an open connection is always closed and opened again. A non-blank string is
    // remembered (as given, before the attempt); a blank one reopens with the remembered string. The
    // log-in waits at most 5 seconds. Sets State to the result.
    bool OpenDataBase(const QString& ConnectionString, bool Prompt, bool LinkAgain);

    // The names of the tables (TABLE) and views (view) in the schema's order; empty after a failure.
    QStringList GetTablesName(bool TABLE, bool view, bool Prompt);

    // The connection-string builders: OpenDataBase with the string built from the arguments, as they
    // stand, and LinkAgain false. Only SQL Server (and the embedded engine, Data Source=sqlite:PATH) is
    // available on this platform; the other providers fail to open, naming the provider.
    bool OpenDataBaseAccess(const QString& DataBasePath, const QString& DataBasePassword, bool Prompt);
    bool OpenDataBaseFoxpro(const QString& DataBasePath, bool Prompt);
    bool OpenDataBaseOracle(const QString& DataSource, const QString& UserID, const QString& password,
                            bool Prompt);
    bool OpenDataBaseSqlServer(const QString& DataSource, const QString& UserID, const QString& password,
                               const QString& InitialCatalog, bool Prompt);
    // Closes the connection when it is open (best effort) and sets State false. Reports nothing.
    void CloseDataBase();

    // Transactions on the one connection (each first makes sure it is open, as Query does): what the
    // operations send between BeginTrans and CommitTrans, the updates of the recordsets they hand out
    // included, is stored together, and after RollbackTrans none of it is. One at a time. A failure is
    // reported like every other (the error box with Prompt true); a failed CommitTrans leaves the
    // transaction for RollbackTrans, which always ends it.
    bool BeginTrans(bool Prompt);
    bool CommitTrans(bool Prompt);
    bool RollbackTrans(bool Prompt);

    // Renames a column by three statements: add NewFieldName of NewFieldType, copy the values, drop
    // OldFieldName. A failed step ends the renaming (the data stays under the old name). Shows nothing;
    // the result is always the empty (invalid) QVariant, so it tells nothing about the outcome.
    QVariant RENAME_COLUMN(const QString& TableName, const QString& OldFieldName, const QString& NewFieldName,
                           const QString& NewFieldType);

    // Statements. Both first make sure the connection is open (OpenDataBase with an empty string). An
    // action statement (one of insert, update, delete, into, alter, backup, kill, restore, drop, create
    // within the first 10 characters) is executed as given; anything else is a query, with
    // "select * from " put in front unless it begins with "select", opened as a client-side recordset
    // whose fields may be changed and saved back.
    // Query trims spaces before classifying; on the query path myRs refers to the new recordset (also
    // when it then fails to open); an action statement leaves myRs as it was.
    bool Query(const QString& s, ado::RecordsetPtr& myRs, bool Prompt);
    // QueryR classifies the text untrimmed; the open recordset of a query, else null (also after an
    // action statement, which still runs).
    ado::RecordsetPtr QueryR(const QString& s, bool Prompt);

    // List and grid fillers. TableName, Filed and whereStr are SQL text inserted as they stand; a blank
    // whereStr adds no condition. myText, when not empty, is the first item and the one shown.
    void MSHFlexGridShow(toolkit::FlexGrid* myMSHFlexGrid, const QString& SQL, ado::RecordsetPtr& myRs,
                         bool Prompt);
    void DataGridShow(toolkit::DataGrid* myDataGrid, const QString& SQL, ado::RecordsetPtr& myRs,
                      bool Prompt);
    // myArr holds a QStringList or QVariantList; anything else is "not an array".
    void ComboAddArr(QComboBox* myCombo, const QVariant& myArr, bool Clear, const QString& myText,
                     bool Prompt);
    void ComboAddValues(QComboBox* myCombo, const QString& TableName, const QString& Filed,
                        const QString& whereStr, bool Clear, const QString& myText, bool Prompt);
    // Reads the distinct rows of Filed (and RetrunFiled, when not empty): the non-Null Filed values go
    // into myCombo when AddCombo; the result is the RetrunFiled values of those rows. A whereStr of "无"
    // adds no condition either. Reports nothing.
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
    // Stores a picture into FieldName of the first row of SQL: the file myFileName (only when it holds a
    // whole picture), or, when myFileName is empty, the picture of myImageBox through a free temporary
    // file Temp*.bmp in the temporary folder (platform::temporaryFolder), whose name is left in
    // myFileName and which is deleted once stored (or not). True also when the box is empty (nothing is
    // stored); false when there is no file or no row.
    bool SaveImage(const QString& SQL, const QString& FieldName, QString& myFileName,
                   toolkit::PictureControl* myImageBox, bool Prompt);
    // Writes FieldName of the first row of SQL into the file myFileName (a free temporary name when it
    // is blank, left in myFileName) and shows it in myImageBox; a temporary file that was read into the
    // box is deleted at once (without a box it is the result, and stays). False when the value is Null
    // and there is a box.
    bool OpenImage(const QString& SQL, const QString& FieldName, QString& myFileName,
                   toolkit::PictureControl* myImageBox, bool Prompt);
    // Shows FieldName of the current row of rs, a result already read, in myImageBox: the value's bytes
    // decoded in memory with the checks of a picture file, without another query or a file. As
    // OpenImage with a box: the box is cleared first; false when the value is Null, there is no row or
    // the value is no picture; true, the box without picture, for a zero-length value.
    bool ShowImage(const ado::RecordsetPtr& rs, const QString& FieldName, toolkit::PictureControl& myImageBox,
                   bool Prompt);
    // The field's whole value into the file; false when the value is Null or empty (no file written).
    bool OpenFile(ado::Field blobColumn, const QString& fileName, bool Prompt);
    // The file's bytes into the field, in chunks of 2,048 bytes; the row is not stored (the caller's
    // Update does that).
    bool SaveFile(ado::Field blobColumn, const QString& pathName, bool Prompt);

    // Single-value lookups: the text of FieldMD in the first matching row; empty when there is none.
    // PurposeValues matches FieldY against ValuesY written in the literal form of FieldY's type.
    QString PurposeValues(const QString& TableName, const QString& FieldY, const QString& ValuesY,
                          const QString& FieldMD, bool Prompt);
    // PurposeValues2 takes the caller's condition whereStr as it stands (all rows when it is empty).
    QString PurposeValues2(const QString& TableName, const QString& whereStr, const QString& FieldMD,
                           bool Prompt);

    // Records from parallel column/value lists; each value is written in the literal form of its
    // column's type, which a "where 1=0" probe of the table into rs gives when rs is null.
    // Empty lists: false without a statement.
    bool EditInsert(const QString& TableName, const QStringList& Field, const QStringList& value,
                    ado::RecordsetPtr& rs, bool Prompt);
    // Updates the rows of debarMeCondition (every row when it is blank). A failing update statement
    // is reported through the result only. A caller that must know whether the update reached a row
    // passes RecordsAffected: it receives the number of rows the statement changed (-1 when the driver
    // cannot tell), and a failing statement is then reported like every other failure (the error box
    // with Prompt true).
    bool EditUpdate(const QString& TableName, const QStringList& Field, const QStringList& value,
                    const QString& debarMeCondition, ado::RecordsetPtr& rs, bool Prompt,
                    qint64* RecordsAffected = nullptr);
    // True when a row (of those that debarMeCondition selects, when it is not blank) holds the same
    // values in the columns of CantnEqualFeilds that Field lists; false when none does and after a
    // failure.
    bool EqualRecord(const QString& TableName, const QStringList& Field, const QStringList& value,
                     const QStringList& CantnEqualFeilds, const QString& debarMeCondition,
                     ado::RecordsetPtr& rs, bool Prompt);

    // Column types: the first row of the type table whose matched code equals TypeID gives, for
    // ReturnType 2, its category (a QString: "数字", "文本", "日期", "Bool", "adBinary", ...) and, for
    // ReturnType 3, its second code (an int). Any other ReturnType, or no matching row, gives the
    // empty (invalid) QVariant. ReturnMoType looks up a table that has no rows: always empty.
    QVariant ReturnDataType(int TypeID, qint16 ReturnType) const;
    QVariant ReturnMoType(int TypeID, qint16 ReturnType) const;
    // The SQL operator of a Chinese operator name ("等于" -> " = ", "包含" -> " like ", ...); empty
    // when the name is unknown.
    QString ReturnOperationSymbol(const QString& Str) const;

    // Sees the text of every statement sent to the database, just before it is sent (tests check the
    // exact statements with it). Statements carry candidates' data, so nothing logs them by default.
    using StatementObserver = std::function<void(const QString& statement)>;
    void setStatementObserver(StatementObserver observer) { statementObserver_ = std::move(observer); }

private:
    // One row of a type table; the rows of moTypes_ are empty (every value invalid).
    struct TypeRow {
        QVariant code;        // the ADO type code of the row
        QVariant matchedCode; // the 16-bit type code that the lookups compare with TypeID
        QVariant category;    // the category name (text): decides the literal form of a value
        QVariant secondCode;  // a second code (integer), returned for ReturnType 3
    };
    struct OperationRow {
        QString name, sql;
    };

    void InitDataTypes();
    void InitOperationSymbols();
    static QVariant lookUpType(const TypeRow* rows, int count, int TypeID, qint16 ReturnType);

    // The "错误信息" box (critical icon, OK) of a failure, shown only when Prompt is true.
    void showError(const db::FailureReport& failure, bool Prompt) const;
    // Runs `work`, the body of a public operation, so that nothing is thrown across the operation:
    // when `work` throws, the failure (db::currentFailure) goes to the error box when Prompt is true,
    // and the operation returns `onFailure`. Defined in DbOperSupport.h.
    template <typename Result, typename Work>
    Result guarded(bool Prompt, Result onFailure, Work&& work) const;
    template <typename Work> void guarded(bool Prompt, Work&& work) const;

    // OpenDataBase without the error box: sets State, throws ado::Error on failure.
    void openConnection(const QString& ConnectionString, bool LinkAgain);
    // Runs a statement on the open connection as Query and QueryR do; throws ado::Error. On the query
    // path `rs` refers to the new recordset before it opens (so it is the unopened one after a failure).
    // Returns the number of rows an action statement changed (-1 when the driver cannot tell), 0 for a
    // query. With deferBinaryValues the recordset is for replacing binary values, which the engine may
    // leave unread (ado::Recordset::setDeferBinaryValues).
    qint64 run(const QString& s, sql::SurroundingSpaces spaces, ado::RecordsetPtr& rs,
               bool deferBinaryValues = false);
    // Makes sure the connection is open (as OpenDataBase with an empty string) and runs a statement
    // without any box, throwing the engine's description; the lookups and the record builders use it
    // where they run Query or QueryR with Prompt false, so that they can report the real cause.
    ado::RecordsetPtr runQuietly(const QString& s, sql::SurroundingSpaces spaces);
    void notify(const QString& statement) const;

    // The category of column `name` (of its dataTypes_ row), empty when its type has none.
    QString columnCategory(const ado::RecordsetPtr& typeProbe, const QString& name) const;
    // Fills `rs` with the "where 1=0" probe of the table when it holds nothing. Returns false when there
    // is nothing to build (the operation ends silently); throws the probe's failure when the types are
    // needed but the probe failed.
    bool probeTypes(const QString& TableName, ado::RecordsetPtr& rs, bool nothingToBuild);

    ado::Connection connection_;
    bool state_ = false;
    QString savedConnectionString_;
    std::array<TypeRow, 37> dataTypes_;
    std::array<TypeRow, 10> moTypes_;
    std::array<OperationRow, 10> operationSymbols_;
    StatementObserver statementObserver_;
    mutable QString lastFailure_; // kept by showError, which every failure passes
};
