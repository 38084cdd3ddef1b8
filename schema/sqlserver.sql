-- The registration database on SQL Server, for sqlcmd:
--
--     sqlcmd -S SERVER -U ADMIN -f 65001 -i schema/sqlserver.sql -v ClientPassword="..."
--
-- The file is UTF-8 without a byte-order mark; "-f 65001" makes sqlcmd read it so (otherwise the
-- Chinese table and column names are read in the console's code page and come out garbled).
--
-- Creates, each only when it is missing: the database Qinglan with a Chinese collation, UTF-8 where
-- the server has one (the client's statements write text literals without the N prefix, so text
-- keeps its Chinese characters only under a code page that holds them), the tables, and the login
-- qinglan_client with the role qinglan_client_role, which may read 参数, 词典 and 考场, read 考生,
-- insert accounts and update the columns the client writes (never the seat or the signature), and
-- nothing else; and the role qinglan_office_role for the back office. The client login's password is
-- the sqlcmd variable ClientPassword; it must not contain a single quote.
--
-- The column types are those of the embedded script (schema/sqlite.sql), except the photo, which
-- is varbinary(max) here (the embedded engine cannot parse "(max)"; both report a long binary).
-- The part between the "tables" markers is also run by qinglan-admin init-db, batch by batch.
:on error exit
SET NOCOUNT ON;
GO

USE master;
GO
-- SQL Server 2019 and later have UTF-8 collations: under Chinese_PRC_90_CI_AS_SC_UTF8 a '...' literal
-- holds every character, also those outside GBK (𠮷, 䶮, 𡒄). An older server has none; there the
-- database takes Chinese_PRC_CI_AS (code page 936), under which such a character is stored as "?".
IF DB_ID(N'Qinglan') IS NULL
BEGIN
    IF EXISTS (SELECT 1 FROM sys.fn_helpcollations() WHERE name = N'Chinese_PRC_90_CI_AS_SC_UTF8')
        EXEC (N'CREATE DATABASE Qinglan COLLATE Chinese_PRC_90_CI_AS_SC_UTF8');
    ELSE
        CREATE DATABASE Qinglan COLLATE Chinese_PRC_CI_AS;
END
GO
IF SUSER_ID(N'qinglan_client') IS NULL
    CREATE LOGIN qinglan_client WITH PASSWORD = N'$(ClientPassword)', DEFAULT_DATABASE = Qinglan,
        CHECK_POLICY = ON;
GO
USE Qinglan;
GO

-- [tables]
-- One row per candidate. The three flags default to false, so a fresh account reads as not yet
-- reviewed, not passed and not printed. 签名 is the back office's signature of its decision (the
-- payload's version and the signature), which the client may read but never write.
IF OBJECT_ID(N'dbo.考生', N'U') IS NULL
CREATE TABLE dbo.考生 (
    身份证号码 nvarchar(255) NOT NULL PRIMARY KEY,
    登录密码 nvarchar(128),
    姓名 nvarchar(255),
    性别 nvarchar(255),
    民族 nvarchar(255),
    婚否 nvarchar(255),
    政治面貌 nvarchar(255),
    出生日期 nvarchar(255),
    手机号码 nvarchar(255),
    EMail nvarchar(255),
    户口所在地 nvarchar(255),
    应聘岗位 nvarchar(255),
    试卷语言 nvarchar(255),
    毕业院校 nvarchar(255),
    毕业时间 nvarchar(255),
    毕业证号 nvarchar(255),
    教育类别 nvarchar(255),
    学历 nvarchar(255),
    学位 nvarchar(255),
    专业 nvarchar(255),
    方向 nvarchar(255),
    外语水平 nvarchar(255),
    计算机水平 nvarchar(255),
    蒙语水平 nvarchar(255),
    专业技术资格取得时间 nvarchar(255),
    所服务基层项目 nvarchar(255),
    是否为退役大学生士兵 nvarchar(255),
    执业资格 nvarchar(255),
    工作年限 nvarchar(255),
    爱好特长 nvarchar(1000),
    奖惩情况 nvarchar(4000),
    何年何月至何年何月11 nvarchar(255),
    在何地上学1 nvarchar(255),
    证明人11 nvarchar(255),
    何年何月至何年何月12 nvarchar(255),
    在何地上学2 nvarchar(255),
    证明人12 nvarchar(255),
    何年何月至何年何月13 nvarchar(255),
    在何地上学3 nvarchar(255),
    证明人13 nvarchar(255),
    何年何月至何年何月14 nvarchar(255),
    在何地上学4 nvarchar(255),
    证明人14 nvarchar(255),
    何年何月至何年何月15 nvarchar(255),
    在何地上学5 nvarchar(255),
    证明人15 nvarchar(255),
    何年何月至何年何月21 nvarchar(255),
    在何地工作1 nvarchar(255),
    担任职务1 nvarchar(255),
    证明人21 nvarchar(255),
    何年何月至何年何月22 nvarchar(255),
    在何地工作2 nvarchar(255),
    担任职务2 nvarchar(255),
    证明人22 nvarchar(255),
    何年何月至何年何月23 nvarchar(255),
    在何地工作3 nvarchar(255),
    担任职务3 nvarchar(255),
    证明人23 nvarchar(255),
    何年何月至何年何月24 nvarchar(255),
    在何地工作4 nvarchar(255),
    担任职务4 nvarchar(255),
    证明人24 nvarchar(255),
    何年何月至何年何月25 nvarchar(255),
    在何地工作5 nvarchar(255),
    担任职务5 nvarchar(255),
    证明人25 nvarchar(255),
    照片 varbinary(max),
    审核 bit NOT NULL DEFAULT 0,
    通过 bit NOT NULL DEFAULT 0,
    理由 nvarchar(1000),
    打印 bit NOT NULL DEFAULT 0,
    考场编号 int,
    座位号 int,
    签名 nvarchar(255),
    提交时间 nvarchar(32)
);
GO

-- Named exam parameters: 考试日期, 考试时间, 考试状态.
IF OBJECT_ID(N'dbo.参数', N'U') IS NULL
CREATE TABLE dbo.参数 (
    名称 nvarchar(50) NOT NULL PRIMARY KEY,
    值 nvarchar(255)
);
GO

-- Entries of the drop-down lists: 字段 is the Tag of the list, 编号 the order of its entries.
IF OBJECT_ID(N'dbo.词典', N'U') IS NULL
CREATE TABLE dbo.词典 (
    字段 nvarchar(50) NOT NULL,
    值 nvarchar(255) NOT NULL,
    编号 int NOT NULL DEFAULT 0,
    PRIMARY KEY (字段, 值)
);
GO

-- What the office asks of the fields of the application, one row per field: 字段 is the column of
-- 考生 (照片 for the photo), 必填 whether it must be filled, 格式 the form its text must have
-- (手机号码, 电子邮件, 日期, 邮政编码 or 数字; empty for any text), 位数 the digits of 数字 (empty or 0
-- for any number of them). The client checks the form against them; without rows it checks nothing.
IF OBJECT_ID(N'dbo.字段规则', N'U') IS NULL
CREATE TABLE dbo.字段规则 (
    字段 nvarchar(50) NOT NULL PRIMARY KEY,
    必填 bit NOT NULL DEFAULT 0,
    格式 nvarchar(20),
    位数 int
);
GO

-- Exam rooms; 考生.考场编号 refers to 编号. 座位数 is the room's capacity: seats 1 to 座位数.
IF OBJECT_ID(N'dbo.考场', N'U') IS NULL
CREATE TABLE dbo.考场 (
    编号 int NOT NULL PRIMARY KEY,
    考场号 int NOT NULL,
    地点 nvarchar(255),
    座位数 int
);
GO

-- Wrong passwords typed in the login window, per identity number: how many in a row (each within 15
-- minutes of the one before) and when the last one was typed (seconds since 1970, UTC). After 5 the
-- window refuses the number until 15 minutes have passed; a right password sets the count to 0.
IF OBJECT_ID(N'dbo.登录尝试', N'U') IS NULL
CREATE TABLE dbo.登录尝试 (
    身份证号码 nvarchar(255) NOT NULL PRIMARY KEY,
    失败次数 int NOT NULL DEFAULT 0,
    最后失败时间 bigint
);
GO

-- A database made before the signature existed gets the column.
IF COL_LENGTH(N'dbo.考生', N'签名') IS NULL
    ALTER TABLE dbo.考生 ADD 签名 nvarchar(255);
GO

-- A database made before the submission time existed gets the column.
IF COL_LENGTH(N'dbo.考生', N'提交时间') IS NULL
    ALTER TABLE dbo.考生 ADD 提交时间 nvarchar(32);
GO

-- A database made before the capacity existed gets the column.
IF COL_LENGTH(N'dbo.考场', N'座位数') IS NULL
    ALTER TABLE dbo.考场 ADD 座位数 int;
GO

-- No two candidates on one seat of one room (a filtered index: candidates without a seat are many).
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'考生_座位' AND object_id = OBJECT_ID(N'dbo.考生'))
    CREATE UNIQUE INDEX 考生_座位 ON dbo.考生 (考场编号, 座位号)
    WHERE 考场编号 IS NOT NULL AND 座位号 IS NOT NULL;
GO

-- The reviewer's list sorted by a heading: each column it sorts by, with the identity number that
-- orders the candidates who sort alike, so that a page of the sorted list is read from an index.
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'考生_按姓名' AND object_id = OBJECT_ID(N'dbo.考生'))
    CREATE INDEX 考生_按姓名 ON dbo.考生 (姓名, 身份证号码);
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'考生_按应聘岗位' AND object_id = OBJECT_ID(N'dbo.考生'))
    CREATE INDEX 考生_按应聘岗位 ON dbo.考生 (应聘岗位, 身份证号码);
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'考生_按试卷语言' AND object_id = OBJECT_ID(N'dbo.考生'))
    CREATE INDEX 考生_按试卷语言 ON dbo.考生 (试卷语言, 身份证号码);
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'考生_按座位号' AND object_id = OBJECT_ID(N'dbo.考生'))
    CREATE INDEX 考生_按座位号 ON dbo.考生 (座位号, 身份证号码);
GO

-- No two rooms with one 考场号, which the ticket shows. On a database where two rooms share one this
-- stops with the duplicate value (qinglan-admin init-db names the rooms instead); tell them apart with
-- qinglan-admin room set and run the script again.
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'考场_考场号' AND object_id = OBJECT_ID(N'dbo.考场'))
    CREATE UNIQUE INDEX 考场_考场号 ON dbo.考场 (考场号);
GO

-- A new row of 考生 keeps its 身份证号码 and 登录密码 and nothing else, whoever inserts it: every other
-- column starts as a new account's (empty, the flags false). So the client's login, which must insert
-- accounts, cannot insert a row that carries review columns, a seat or a signature.
IF OBJECT_ID(N'dbo.考生_新增', N'TR') IS NULL
    EXEC (N'CREATE TRIGGER dbo.考生_新增 ON dbo.考生 INSTEAD OF INSERT AS
        SET NOCOUNT ON
        INSERT INTO dbo.考生 (身份证号码, 登录密码) SELECT 身份证号码, 登录密码 FROM inserted')
GO

-- A submission resets the review: the client's update sets 审核 to 0 (and the office never does).
-- Then the row keeps when (local time, yyyy-MM-dd HH:mm:ss), whoever wrote the statement, so that no
-- client needs to know; the client's role cannot write the column itself. Every other update (a
-- decision, a seat, a printed ticket, a new password) leaves the time as it was. The update below
-- does not start the trigger again (the database's RECURSIVE_TRIGGERS is off, as by default).
IF OBJECT_ID(N'dbo.考生_提交', N'TR') IS NULL
    EXEC (N'CREATE TRIGGER dbo.考生_提交 ON dbo.考生 AFTER UPDATE AS
        SET NOCOUNT ON
        IF UPDATE(审核)
            UPDATE k SET 提交时间 = CONVERT(nvarchar(19), GETDATE(), 120)
            FROM dbo.考生 k JOIN inserted i ON i.身份证号码 = k.身份证号码
            WHERE i.审核 = 0')
GO

-- The queue of applications awaiting review, oldest submission first.
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'考生_提交时间' AND object_id = OBJECT_ID(N'dbo.考生'))
    CREATE INDEX 考生_提交时间 ON dbo.考生 (提交时间);
GO

-- What the back office changed, one row per change, written in the same transaction as the change:
-- when (local time, yyyy-MM-dd HH:mm:ss), by whom (the database login and the operating-system
-- user), the action, the candidate (empty for a change of no one candidate), the old and new values.
-- 报名表, for a review decision, is the application it was made on: a JSON object of each application
-- column's text and, under 照片, the SHA-256 of the photo (empty for none).
IF OBJECT_ID(N'dbo.操作记录', N'U') IS NULL
CREATE TABLE dbo.操作记录 (
    编号 int IDENTITY(1,1) PRIMARY KEY,
    时间 nvarchar(32) NOT NULL,
    登录名 nvarchar(128),
    系统用户 nvarchar(128),
    操作 nvarchar(50) NOT NULL,
    考生 nvarchar(255),
    旧值 nvarchar(1000),
    新值 nvarchar(1000),
    报名表 nvarchar(max)
);
GO

-- A database made before the decided application was kept gets the column.
IF COL_LENGTH(N'dbo.操作记录', N'报名表') IS NULL
    ALTER TABLE dbo.操作记录 ADD 报名表 nvarchar(max);
GO

-- A candidate's audit rows in their order, and his newest decision, without reading the whole
-- table (the reviewer's window reads them for each candidate it shows).
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'操作记录_考生' AND object_id = OBJECT_ID(N'dbo.操作记录'))
    CREATE INDEX 操作记录_考生 ON dbo.操作记录 (考生, 编号);
GO

-- Who came to the exam: one row per candidate admitted at the door, written at his first valid scan:
-- when (local time, yyyy-MM-dd HH:mm:ss), at which computer (its host name) and under which office
-- login. The key keeps one arrival per candidate when two doors admit him at once.
IF OBJECT_ID(N'dbo.签到', N'U') IS NULL
CREATE TABLE dbo.签到 (
    身份证号码 nvarchar(255) NOT NULL PRIMARY KEY,
    时间 nvarchar(32) NOT NULL,
    计算机 nvarchar(255),
    登录名 nvarchar(128)
);
GO
-- [end tables]

-- The client's database user and its role: nothing but what the client's statements need.
IF DATABASE_PRINCIPAL_ID(N'qinglan_client') IS NULL
    CREATE USER qinglan_client FOR LOGIN qinglan_client WITH DEFAULT_SCHEMA = dbo;
GO
IF DATABASE_PRINCIPAL_ID(N'qinglan_client_role') IS NULL
    CREATE ROLE qinglan_client_role;
GO
GRANT SELECT ON dbo.参数 TO qinglan_client_role;
GRANT SELECT ON dbo.词典 TO qinglan_client_role;
GRANT SELECT ON dbo.考场 TO qinglan_client_role;
GRANT SELECT ON dbo.字段规则 TO qinglan_client_role;
-- 考生, as the client's statements use it: it reads the rows; it inserts a new account, of which the
-- trigger 考生_新增 keeps only 身份证号码 and 登录密码 (SQL Server grants INSERT for whole rows only);
-- it updates the application, the photo, the password, and the review columns that a submission
-- resets (审核, 通过, 理由) and 打印. The office's columns are the office's alone: the seat (考场编号,
-- 座位号), the signature 签名 and the submission time 提交时间 the client may read, never change. The table-wide INSERT and UPDATE
-- that an older version of this script granted are revoked first.
REVOKE INSERT, UPDATE ON dbo.考生 FROM qinglan_client_role;
GRANT SELECT, INSERT ON dbo.考生 TO qinglan_client_role;
GRANT UPDATE ON dbo.考生 (
    身份证号码, 登录密码, 姓名, 性别, 民族, 婚否, 政治面貌, 出生日期, 手机号码, EMail, 户口所在地, 应聘岗位, 试卷语言, 毕业院校, 毕业时间, 毕业证号, 教育类别,
    学历, 学位, 专业, 方向, 外语水平, 计算机水平, 蒙语水平, 专业技术资格取得时间, 所服务基层项目, 是否为退役大学生士兵, 执业资格, 工作年限, 爱好特长, 奖惩情况,
    何年何月至何年何月11, 在何地上学1, 证明人11, 何年何月至何年何月12, 在何地上学2, 证明人12, 何年何月至何年何月13, 在何地上学3, 证明人13, 何年何月至何年何月14,
    在何地上学4, 证明人14, 何年何月至何年何月15, 在何地上学5, 证明人15, 何年何月至何年何月21, 在何地工作1, 担任职务1, 证明人21, 何年何月至何年何月22,
    在何地工作2, 担任职务2, 证明人22, 何年何月至何年何月23, 在何地工作3, 担任职务3, 证明人23, 何年何月至何年何月24, 在何地工作4, 担任职务4, 证明人24,
    何年何月至何年何月25, 在何地工作5, 担任职务5, 证明人25, 照片, 审核, 通过, 理由, 打印
) TO qinglan_client_role;
DENY UPDATE ON dbo.考生 (考场编号, 座位号, 签名, 提交时间) TO qinglan_client_role;
-- The login window counts wrong passwords here.
GRANT SELECT, INSERT, UPDATE ON dbo.登录尝试 TO qinglan_client_role;
GO
IF NOT EXISTS (SELECT 1 FROM sys.database_role_members
               WHERE role_principal_id = DATABASE_PRINCIPAL_ID(N'qinglan_client_role')
                 AND member_principal_id = DATABASE_PRINCIPAL_ID(N'qinglan_client'))
    ALTER ROLE qinglan_client_role ADD MEMBER qinglan_client;
GO

-- The back office's role: read and update 考生 (review, rooms and seats, password resets), maintain
-- 参数, 词典, 考场 and 字段规则, and add rows to the audit table 操作记录 and to the door's 签到, which
-- it may read but never change.
-- Give the office a login of its own in this role, never the client's:
--     CREATE LOGIN qinglan_office WITH PASSWORD = N'...', DEFAULT_DATABASE = Qinglan;
--     CREATE USER qinglan_office FOR LOGIN qinglan_office; ALTER ROLE qinglan_office_role ADD MEMBER qinglan_office;
IF DATABASE_PRINCIPAL_ID(N'qinglan_office_role') IS NULL
    CREATE ROLE qinglan_office_role;
GO
GRANT SELECT, UPDATE ON dbo.考生 TO qinglan_office_role;
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.参数 TO qinglan_office_role;
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.词典 TO qinglan_office_role;
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.考场 TO qinglan_office_role;
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.字段规则 TO qinglan_office_role;
GRANT SELECT, INSERT ON dbo.操作记录 TO qinglan_office_role;
GRANT SELECT, INSERT ON dbo.签到 TO qinglan_office_role;
GO
