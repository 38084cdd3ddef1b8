-- The registration database on PostgreSQL, run by qinglan-admin init-db (as the database's owner,
-- with the right to create roles) statement by statement in one transaction. Safe to run again:
-- everything is created only when it is missing, and the grants are given anew.
--
-- Make the database first, with an encoding that holds every character (names such as 𠮷 and 䶮 lie
-- outside GBK):
--
--     CREATE DATABASE qinglan ENCODING 'UTF8' TEMPLATE template0;
--
-- The tables, indexes and defaults are those of schema/sqlite.sql and schema/sqlserver.sql, in the
-- server's own types: varchar for text (in a UTF-8 database it holds any character, and its width
-- counts characters), integer and bigint for numbers, boolean for the flags, bytea for the photo.
-- Unquoted names: the client quotes its names in brackets, which the driver's dialect turns into
-- lower-case quoted names, as PostgreSQL folds these ("EMail" is the column email).
--
-- The group roles qinglan_client_role and qinglan_office_role get the grants of the SQL Server
-- script; qinglan-admin add-login client|office NAME makes a login in one of them.
--
-- A statement ends at a line that ends with ";", except inside a $$ ... $$ body.

-- One row per candidate. The three flags default to false, so a fresh account reads as not yet
-- reviewed, not passed and not printed. 签名 is the back office's signature of its decision (the
-- payload's version and the signature), which the client may read but never write.
CREATE TABLE IF NOT EXISTS 考生 (
    身份证号码 varchar(255) NOT NULL PRIMARY KEY,
    登录密码 varchar(128),
    姓名 varchar(255),
    性别 varchar(255),
    民族 varchar(255),
    婚否 varchar(255),
    政治面貌 varchar(255),
    出生日期 varchar(255),
    手机号码 varchar(255),
    EMail varchar(255),
    户口所在地 varchar(255),
    应聘岗位 varchar(255),
    试卷语言 varchar(255),
    毕业院校 varchar(255),
    毕业时间 varchar(255),
    毕业证号 varchar(255),
    教育类别 varchar(255),
    学历 varchar(255),
    学位 varchar(255),
    专业 varchar(255),
    方向 varchar(255),
    外语水平 varchar(255),
    计算机水平 varchar(255),
    蒙语水平 varchar(255),
    专业技术资格取得时间 varchar(255),
    所服务基层项目 varchar(255),
    是否为退役大学生士兵 varchar(255),
    执业资格 varchar(255),
    工作年限 varchar(255),
    爱好特长 varchar(1000),
    奖惩情况 varchar(4000),
    何年何月至何年何月11 varchar(255),
    在何地上学1 varchar(255),
    证明人11 varchar(255),
    何年何月至何年何月12 varchar(255),
    在何地上学2 varchar(255),
    证明人12 varchar(255),
    何年何月至何年何月13 varchar(255),
    在何地上学3 varchar(255),
    证明人13 varchar(255),
    何年何月至何年何月14 varchar(255),
    在何地上学4 varchar(255),
    证明人14 varchar(255),
    何年何月至何年何月15 varchar(255),
    在何地上学5 varchar(255),
    证明人15 varchar(255),
    何年何月至何年何月21 varchar(255),
    在何地工作1 varchar(255),
    担任职务1 varchar(255),
    证明人21 varchar(255),
    何年何月至何年何月22 varchar(255),
    在何地工作2 varchar(255),
    担任职务2 varchar(255),
    证明人22 varchar(255),
    何年何月至何年何月23 varchar(255),
    在何地工作3 varchar(255),
    担任职务3 varchar(255),
    证明人23 varchar(255),
    何年何月至何年何月24 varchar(255),
    在何地工作4 varchar(255),
    担任职务4 varchar(255),
    证明人24 varchar(255),
    何年何月至何年何月25 varchar(255),
    在何地工作5 varchar(255),
    担任职务5 varchar(255),
    证明人25 varchar(255),
    照片 bytea,
    审核 boolean NOT NULL DEFAULT false,
    通过 boolean NOT NULL DEFAULT false,
    理由 varchar(1000),
    打印 boolean NOT NULL DEFAULT false,
    考场编号 integer,
    座位号 integer,
    签名 varchar(255)
);

-- Named exam parameters: 考试日期, 考试时间, 考试状态.
CREATE TABLE IF NOT EXISTS 参数 (
    名称 varchar(50) NOT NULL PRIMARY KEY,
    值 varchar(255)
);

-- Entries of the drop-down lists: 字段 is the Tag of the list, 编号 the order of its entries.
CREATE TABLE IF NOT EXISTS 词典 (
    字段 varchar(50) NOT NULL,
    值 varchar(255) NOT NULL,
    编号 integer NOT NULL DEFAULT 0,
    PRIMARY KEY (字段, 值)
);

-- What the office asks of the fields of the application, one row per field: 字段 is the column of
-- 考生 (照片 for the photo), 必填 whether it must be filled, 格式 the form its text must have
-- (手机号码, 电子邮件, 日期, 邮政编码 or 数字; empty for any text), 位数 the digits of 数字 (empty or 0
-- for any number of them). The client checks the form against them; without rows it checks nothing.
CREATE TABLE IF NOT EXISTS 字段规则 (
    字段 varchar(50) NOT NULL PRIMARY KEY,
    必填 boolean NOT NULL DEFAULT false,
    格式 varchar(20),
    位数 integer
);

-- Exam rooms; 考生.考场编号 refers to 编号. 座位数 is the room's capacity: seats 1 to 座位数.
CREATE TABLE IF NOT EXISTS 考场 (
    编号 integer NOT NULL PRIMARY KEY,
    考场号 integer NOT NULL,
    地点 varchar(255),
    座位数 integer
);

-- Wrong passwords typed in the login window, per identity number: how many in a row (each within 15
-- minutes of the one before) and when the last one was typed (seconds since 1970, UTC). After 5 the
-- window refuses the number until 15 minutes have passed; a right password sets the count to 0.
CREATE TABLE IF NOT EXISTS 登录尝试 (
    身份证号码 varchar(255) NOT NULL PRIMARY KEY,
    失败次数 integer NOT NULL DEFAULT 0,
    最后失败时间 bigint
);

-- A database made before the signature or the capacity existed gets the column.
ALTER TABLE 考生 ADD COLUMN IF NOT EXISTS 签名 varchar(255);
ALTER TABLE 考场 ADD COLUMN IF NOT EXISTS 座位数 integer;

-- No two candidates on one seat of one room (a partial index: candidates without a seat are many).
CREATE UNIQUE INDEX IF NOT EXISTS 考生_座位 ON 考生 (考场编号, 座位号)
WHERE 考场编号 IS NOT NULL AND 座位号 IS NOT NULL;

-- No two rooms with one 考场号, which the ticket shows. qinglan-admin init-db names the rooms of an
-- older database that share one, and changes nothing, until they are told apart.
CREATE UNIQUE INDEX IF NOT EXISTS 考场_考场号 ON 考场 (考场号);

-- A new row of 考生 keeps its 身份证号码 and 登录密码 and nothing else, whoever inserts it: every other
-- column starts as a new account's (empty, the flags false). So the client's login, which must insert
-- accounts, cannot insert a row that carries review columns, a seat or a signature.
CREATE OR REPLACE FUNCTION 考生_新增() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    RETURN jsonb_populate_record(NULL::考生, jsonb_build_object(
        '身份证号码', NEW.身份证号码, '登录密码', NEW.登录密码, '审核', false, '通过', false, '打印', false));
END
$$;
DROP TRIGGER IF EXISTS 考生_新增 ON 考生;
CREATE TRIGGER 考生_新增 BEFORE INSERT ON 考生 FOR EACH ROW EXECUTE FUNCTION 考生_新增();

-- What the back office changed, one row per change, written in the same transaction as the change:
-- when (local time, yyyy-MM-dd HH:mm:ss), by whom (the database login and the operating-system
-- user), the action, the candidate (empty for a change of no one candidate), the old and new values.
CREATE TABLE IF NOT EXISTS 操作记录 (
    编号 integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    时间 varchar(32) NOT NULL,
    登录名 varchar(128),
    系统用户 varchar(128),
    操作 varchar(50) NOT NULL,
    考生 varchar(255),
    旧值 varchar(1000),
    新值 varchar(1000)
);

-- Who came to the exam: one row per candidate admitted at the door, written at his first valid scan:
-- when (local time, yyyy-MM-dd HH:mm:ss), at which computer (its host name) and under which office
-- login. The key keeps one arrival per candidate when two doors admit him at once.
CREATE TABLE IF NOT EXISTS 签到 (
    身份证号码 varchar(255) NOT NULL PRIMARY KEY,
    时间 varchar(32) NOT NULL,
    计算机 varchar(255),
    登录名 varchar(128)
);

-- The two group roles, which belong to the whole server: made only when missing.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qinglan_client_role') THEN
        CREATE ROLE qinglan_client_role NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qinglan_office_role') THEN
        CREATE ROLE qinglan_office_role NOLOGIN;
    END IF;
END
$$;

-- The client's role: nothing but what the client's statements need. It reads 参数, 词典, 考场 and
-- 字段规则; it reads 考生 and inserts a new account, of which the trigger 考生_新增 keeps only
-- 身份证号码 and 登录密码; it updates the application, the photo, the password, and the review columns that a
-- submission resets (审核, 通过, 理由) and 打印. The seat (考场编号, 座位号) and the signature 签名 it may
-- read, never change: no grant names them. The grants of an earlier run are taken back first.
REVOKE ALL ON 参数, 词典, 考场, 字段规则, 考生, 登录尝试, 操作记录, 签到 FROM qinglan_client_role;
GRANT SELECT ON 参数, 词典, 考场, 字段规则 TO qinglan_client_role;
GRANT SELECT, INSERT ON 考生 TO qinglan_client_role;
GRANT UPDATE (
    身份证号码, 登录密码, 姓名, 性别, 民族, 婚否, 政治面貌, 出生日期, 手机号码, EMail, 户口所在地, 应聘岗位, 试卷语言, 毕业院校, 毕业时间, 毕业证号, 教育类别,
    学历, 学位, 专业, 方向, 外语水平, 计算机水平, 蒙语水平, 专业技术资格取得时间, 所服务基层项目, 是否为退役大学生士兵, 执业资格, 工作年限, 爱好特长, 奖惩情况,
    何年何月至何年何月11, 在何地上学1, 证明人11, 何年何月至何年何月12, 在何地上学2, 证明人12, 何年何月至何年何月13, 在何地上学3, 证明人13, 何年何月至何年何月14,
    在何地上学4, 证明人14, 何年何月至何年何月15, 在何地上学5, 证明人15, 何年何月至何年何月21, 在何地工作1, 担任职务1, 证明人21, 何年何月至何年何月22,
    在何地工作2, 担任职务2, 证明人22, 何年何月至何年何月23, 在何地工作3, 担任职务3, 证明人23, 何年何月至何年何月24, 在何地工作4, 担任职务4, 证明人24,
    何年何月至何年何月25, 在何地工作5, 担任职务5, 证明人25, 照片, 审核, 通过, 理由, 打印
) ON 考生 TO qinglan_client_role;
-- The login window counts wrong passwords here.
GRANT SELECT, INSERT, UPDATE ON 登录尝试 TO qinglan_client_role;

-- The back office's role: read and update 考生 (review, rooms and seats, password resets), maintain
-- 参数, 词典, 考场 and 字段规则, and add rows to the audit table 操作记录 and to the door's 签到, which
-- it may read but never change.
REVOKE ALL ON 参数, 词典, 考场, 字段规则, 考生, 登录尝试, 操作记录, 签到 FROM qinglan_office_role;
GRANT SELECT, UPDATE ON 考生 TO qinglan_office_role;
GRANT SELECT, INSERT, UPDATE, DELETE ON 参数, 词典, 考场, 字段规则 TO qinglan_office_role;
GRANT SELECT, INSERT ON 操作记录 TO qinglan_office_role;
GRANT SELECT, INSERT ON 签到 TO qinglan_office_role;
