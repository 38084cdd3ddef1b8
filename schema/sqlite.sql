-- The registration tables on the embedded engine (SQLite). Safe to run again: every table is
-- created only when it is missing.
--
-- The type names are SQL Server's, so that the data-access layer reports the same column types on
-- both engines: nvarchar for text, int for whole numbers, bit for flags, image for the photo.
-- A statement ends at a line that ends with ";".

-- The candidates. On this engine a candidate's photo lives in a table of its own: the engine writes a
-- whole row again at each update of it, its photo included, so a photo in the row would be read and
-- written again at every seat, decision, signature and print. 考生 is a view that puts the two
-- together with the columns in the order of the other engines' 考生 table: every statement of the
-- client reads and writes 考生 as a table, through the triggers below. The back office writes the
-- columns of 考生记录 there directly (an update through the view reads the photo of every row it
-- changes). A column added to 考生 goes into 考生记录, into the view in its place, and into the
-- triggers that write through the view.
--
-- One row per candidate, without the photo. The three flags default to false, so a fresh account
-- reads as not yet reviewed, not passed and not printed. 签名 is the back office's signature of its
-- decision (the payload's version and the signature), which covers the photo as 考生照片 holds it.
-- 提交时间 is when the candidate last submitted (local time, yyyy-MM-dd HH:mm:ss), kept by the trigger
-- 考生_提交 below; empty for a row never submitted since the column exists. A database made before
-- these columns existed gets them from qinglan-admin init-db.
CREATE TABLE IF NOT EXISTS 考生记录 (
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
    审核 bit NOT NULL DEFAULT 0,
    通过 bit NOT NULL DEFAULT 0,
    理由 nvarchar(1000),
    打印 bit NOT NULL DEFAULT 0,
    考场编号 int,
    座位号 int,
    签名 nvarchar(255),
    提交时间 nvarchar(32)
);


-- The photo of a candidate who has one, found by his identity number, which the triggers of 考生记录
-- keep: it follows a change of the number, and goes with his row.
CREATE TABLE IF NOT EXISTS 考生照片 (
    身份证号码 nvarchar(255) NOT NULL PRIMARY KEY,
    照片 image NOT NULL
);

CREATE TRIGGER IF NOT EXISTS 考生记录_改号 AFTER UPDATE OF 身份证号码 ON 考生记录
WHEN NEW.身份证号码 IS NOT OLD.身份证号码
BEGIN
    UPDATE 考生照片 SET 身份证号码 = NEW.身份证号码 WHERE 身份证号码 = OLD.身份证号码; END;

CREATE TRIGGER IF NOT EXISTS 考生记录_删除 AFTER DELETE ON 考生记录
BEGIN
    DELETE FROM 考生照片 WHERE 身份证号码 = OLD.身份证号码; END;

-- The SHA-256 of each stored photo as the department's signatures carry it (64 lower-case hexadecimal
-- digits), kept by the office so that a seat or a signature checks and signs a row without reading and
-- hashing its photo again. Every change of a photo deletes its digest (the triggers below, whoever
-- writes); the office works a missing one out from the photo as stored. A digest stands for the office
-- alone: whoever checks a ticket hashes the photo himself.
CREATE TABLE IF NOT EXISTS 照片摘要 (
    身份证号码 nvarchar(255) NOT NULL PRIMARY KEY,
    摘要 nvarchar(64) NOT NULL
);

CREATE TRIGGER IF NOT EXISTS 考生照片_新增 AFTER INSERT ON 考生照片
BEGIN
    DELETE FROM 照片摘要 WHERE 身份证号码 = NEW.身份证号码; END;

CREATE TRIGGER IF NOT EXISTS 考生照片_修改 AFTER UPDATE ON 考生照片
BEGIN
    DELETE FROM 照片摘要 WHERE 身份证号码 IN (OLD.身份证号码, NEW.身份证号码); END;

CREATE TRIGGER IF NOT EXISTS 考生照片_删除 AFTER DELETE ON 考生照片
BEGIN
    DELETE FROM 照片摘要 WHERE 身份证号码 = OLD.身份证号码; END;

-- A query that reads no photo reads 考生记录 alone: the engine leaves out a LEFT JOIN on a key whose
-- columns it does not use.
CREATE VIEW IF NOT EXISTS 考生 (
    身份证号码, 登录密码, 姓名, 性别, 民族, 婚否, 政治面貌, 出生日期, 手机号码, EMail, 户口所在地, 应聘岗位, 试卷语言, 毕业院校, 毕业时间, 毕业证号, 教育类别,
    学历, 学位, 专业, 方向, 外语水平, 计算机水平, 蒙语水平, 专业技术资格取得时间, 所服务基层项目, 是否为退役大学生士兵, 执业资格, 工作年限, 爱好特长, 奖惩情况,
    何年何月至何年何月11, 在何地上学1, 证明人11, 何年何月至何年何月12, 在何地上学2, 证明人12, 何年何月至何年何月13, 在何地上学3, 证明人13, 何年何月至何年何月14,
    在何地上学4, 证明人14, 何年何月至何年何月15, 在何地上学5, 证明人15, 何年何月至何年何月21, 在何地工作1, 担任职务1, 证明人21, 何年何月至何年何月22, 在何地工作2,
    担任职务2, 证明人22, 何年何月至何年何月23, 在何地工作3, 担任职务3, 证明人23, 何年何月至何年何月24, 在何地工作4, 担任职务4, 证明人24, 何年何月至何年何月25,
    在何地工作5, 担任职务5, 证明人25, 照片, 审核, 通过, 理由, 打印, 考场编号, 座位号, 签名, 提交时间
) AS SELECT
    r.身份证号码, r.登录密码, r.姓名, r.性别, r.民族, r.婚否, r.政治面貌, r.出生日期, r.手机号码, r.EMail, r.户口所在地, r.应聘岗位, r.试卷语言,
    r.毕业院校, r.毕业时间, r.毕业证号, r.教育类别, r.学历, r.学位, r.专业, r.方向, r.外语水平, r.计算机水平, r.蒙语水平, r.专业技术资格取得时间,
    r.所服务基层项目, r.是否为退役大学生士兵, r.执业资格, r.工作年限, r.爱好特长, r.奖惩情况, r.何年何月至何年何月11, r.在何地上学1, r.证明人11,
    r.何年何月至何年何月12, r.在何地上学2, r.证明人12, r.何年何月至何年何月13, r.在何地上学3, r.证明人13, r.何年何月至何年何月14, r.在何地上学4,
    r.证明人14, r.何年何月至何年何月15, r.在何地上学5, r.证明人15, r.何年何月至何年何月21, r.在何地工作1, r.担任职务1, r.证明人21,
    r.何年何月至何年何月22, r.在何地工作2, r.担任职务2, r.证明人22, r.何年何月至何年何月23, r.在何地工作3, r.担任职务3, r.证明人23,
    r.何年何月至何年何月24, r.在何地工作4, r.担任职务4, r.证明人24, r.何年何月至何年何月25, r.在何地工作5, r.担任职务5, r.证明人25, p.照片, r.审核,
    r.通过, r.理由, r.打印, r.考场编号, r.座位号, r.签名, r.提交时间
FROM 考生记录 r LEFT JOIN 考生照片 p ON p.身份证号码 = r.身份证号码;

-- A new candidate through the view: the flags take their defaults when none is given.
CREATE TRIGGER IF NOT EXISTS 考生_新增 INSTEAD OF INSERT ON 考生
BEGIN
    INSERT INTO 考生记录 (
        身份证号码, 登录密码, 姓名, 性别, 民族, 婚否, 政治面貌, 出生日期, 手机号码, EMail, 户口所在地, 应聘岗位, 试卷语言, 毕业院校, 毕业时间, 毕业证号,
        教育类别, 学历, 学位, 专业, 方向, 外语水平, 计算机水平, 蒙语水平, 专业技术资格取得时间, 所服务基层项目, 是否为退役大学生士兵, 执业资格, 工作年限, 爱好特长,
        奖惩情况, 何年何月至何年何月11, 在何地上学1, 证明人11, 何年何月至何年何月12, 在何地上学2, 证明人12, 何年何月至何年何月13, 在何地上学3, 证明人13,
        何年何月至何年何月14, 在何地上学4, 证明人14, 何年何月至何年何月15, 在何地上学5, 证明人15, 何年何月至何年何月21, 在何地工作1, 担任职务1, 证明人21,
        何年何月至何年何月22, 在何地工作2, 担任职务2, 证明人22, 何年何月至何年何月23, 在何地工作3, 担任职务3, 证明人23, 何年何月至何年何月24, 在何地工作4,
        担任职务4, 证明人24, 何年何月至何年何月25, 在何地工作5, 担任职务5, 证明人25, 审核, 通过, 理由, 打印, 考场编号, 座位号, 签名,
        提交时间
    ) VALUES (
        NEW.身份证号码, NEW.登录密码, NEW.姓名, NEW.性别, NEW.民族, NEW.婚否, NEW.政治面貌, NEW.出生日期, NEW.手机号码, NEW.EMail,
        NEW.户口所在地, NEW.应聘岗位, NEW.试卷语言, NEW.毕业院校, NEW.毕业时间, NEW.毕业证号, NEW.教育类别, NEW.学历, NEW.学位, NEW.专业,
        NEW.方向, NEW.外语水平, NEW.计算机水平, NEW.蒙语水平, NEW.专业技术资格取得时间, NEW.所服务基层项目, NEW.是否为退役大学生士兵, NEW.执业资格,
        NEW.工作年限, NEW.爱好特长, NEW.奖惩情况, NEW.何年何月至何年何月11, NEW.在何地上学1, NEW.证明人11, NEW.何年何月至何年何月12,
        NEW.在何地上学2, NEW.证明人12, NEW.何年何月至何年何月13, NEW.在何地上学3, NEW.证明人13, NEW.何年何月至何年何月14, NEW.在何地上学4,
        NEW.证明人14, NEW.何年何月至何年何月15, NEW.在何地上学5, NEW.证明人15, NEW.何年何月至何年何月21, NEW.在何地工作1, NEW.担任职务1,
        NEW.证明人21, NEW.何年何月至何年何月22, NEW.在何地工作2, NEW.担任职务2, NEW.证明人22, NEW.何年何月至何年何月23, NEW.在何地工作3,
        NEW.担任职务3, NEW.证明人23, NEW.何年何月至何年何月24, NEW.在何地工作4, NEW.担任职务4, NEW.证明人24, NEW.何年何月至何年何月25,
        NEW.在何地工作5, NEW.担任职务5, NEW.证明人25, coalesce(NEW.审核, 0), coalesce(NEW.通过, 0), NEW.理由,
        coalesce(NEW.打印, 0), NEW.考场编号, NEW.座位号, NEW.签名, NEW.提交时间
    ); INSERT INTO 考生照片 (身份证号码, 照片) SELECT NEW.身份证号码, NEW.照片 WHERE NEW.照片 IS NOT NULL; END;

-- An update through the view: the row's columns, then the photo only when it changed. 审核 is
-- written by 考生_审核 below, and only by an update that sets it, so that 考生_提交 takes an update
-- for a submission exactly when it would on a table. 提交时间 keeps what is stored (the time that
-- 考生_提交 may just have noted, whichever of the two triggers ran first) unless the statement gives
-- another.
CREATE TRIGGER IF NOT EXISTS 考生_修改 INSTEAD OF UPDATE ON 考生
BEGIN
    UPDATE 考生记录 SET (
        身份证号码, 登录密码, 姓名, 性别, 民族, 婚否, 政治面貌, 出生日期, 手机号码, EMail, 户口所在地, 应聘岗位, 试卷语言, 毕业院校, 毕业时间, 毕业证号,
        教育类别, 学历, 学位, 专业, 方向, 外语水平, 计算机水平, 蒙语水平, 专业技术资格取得时间, 所服务基层项目, 是否为退役大学生士兵, 执业资格, 工作年限, 爱好特长,
        奖惩情况, 何年何月至何年何月11, 在何地上学1, 证明人11, 何年何月至何年何月12, 在何地上学2, 证明人12, 何年何月至何年何月13, 在何地上学3, 证明人13,
        何年何月至何年何月14, 在何地上学4, 证明人14, 何年何月至何年何月15, 在何地上学5, 证明人15, 何年何月至何年何月21, 在何地工作1, 担任职务1, 证明人21,
        何年何月至何年何月22, 在何地工作2, 担任职务2, 证明人22, 何年何月至何年何月23, 在何地工作3, 担任职务3, 证明人23, 何年何月至何年何月24, 在何地工作4,
        担任职务4, 证明人24, 何年何月至何年何月25, 在何地工作5, 担任职务5, 证明人25, 通过, 理由, 打印, 考场编号, 座位号, 签名, 提交时间
    ) = (
        NEW.身份证号码, NEW.登录密码, NEW.姓名, NEW.性别, NEW.民族, NEW.婚否, NEW.政治面貌, NEW.出生日期, NEW.手机号码, NEW.EMail,
        NEW.户口所在地, NEW.应聘岗位, NEW.试卷语言, NEW.毕业院校, NEW.毕业时间, NEW.毕业证号, NEW.教育类别, NEW.学历, NEW.学位, NEW.专业,
        NEW.方向, NEW.外语水平, NEW.计算机水平, NEW.蒙语水平, NEW.专业技术资格取得时间, NEW.所服务基层项目, NEW.是否为退役大学生士兵, NEW.执业资格,
        NEW.工作年限, NEW.爱好特长, NEW.奖惩情况, NEW.何年何月至何年何月11, NEW.在何地上学1, NEW.证明人11, NEW.何年何月至何年何月12,
        NEW.在何地上学2, NEW.证明人12, NEW.何年何月至何年何月13, NEW.在何地上学3, NEW.证明人13, NEW.何年何月至何年何月14, NEW.在何地上学4,
        NEW.证明人14, NEW.何年何月至何年何月15, NEW.在何地上学5, NEW.证明人15, NEW.何年何月至何年何月21, NEW.在何地工作1, NEW.担任职务1,
        NEW.证明人21, NEW.何年何月至何年何月22, NEW.在何地工作2, NEW.担任职务2, NEW.证明人22, NEW.何年何月至何年何月23, NEW.在何地工作3,
        NEW.担任职务3, NEW.证明人23, NEW.何年何月至何年何月24, NEW.在何地工作4, NEW.担任职务4, NEW.证明人24, NEW.何年何月至何年何月25,
        NEW.在何地工作5, NEW.担任职务5, NEW.证明人25, NEW.通过, NEW.理由, NEW.打印, NEW.考场编号, NEW.座位号, NEW.签名,
        CASE WHEN NEW.提交时间 IS OLD.提交时间 THEN 提交时间 ELSE NEW.提交时间 END
    ) WHERE 身份证号码 = OLD.身份证号码; DELETE FROM 考生照片 WHERE 身份证号码 = NEW.身份证号码 AND NEW.照片 IS NULL
    ; INSERT INTO 考生照片 (身份证号码, 照片) SELECT NEW.身份证号码, NEW.照片
    WHERE NEW.照片 IS NOT NULL AND NEW.照片 IS NOT OLD.照片
    ON CONFLICT (身份证号码) DO UPDATE SET 照片 = excluded.照片; END;

-- 审核 through the view, written only by an update that sets it. The row is found by either number:
-- the trigger above may have changed it before or after this one runs.
CREATE TRIGGER IF NOT EXISTS 考生_审核 INSTEAD OF UPDATE OF 审核 ON 考生
BEGIN
    UPDATE 考生记录 SET 审核 = NEW.审核 WHERE 身份证号码 IN (OLD.身份证号码, NEW.身份证号码); END;

CREATE TRIGGER IF NOT EXISTS 考生_删除 INSTEAD OF DELETE ON 考生
BEGIN
    DELETE FROM 考生记录 WHERE 身份证号码 = OLD.身份证号码; END;

-- Named exam parameters: 考试日期, 考试时间, 考试状态.
CREATE TABLE IF NOT EXISTS 参数 (
    名称 nvarchar(50) NOT NULL PRIMARY KEY,
    值 nvarchar(255)
);

-- Entries of the drop-down lists: 字段 is the Tag of the list, 编号 the order of its entries.
CREATE TABLE IF NOT EXISTS 词典 (
    字段 nvarchar(50) NOT NULL,
    值 nvarchar(255) NOT NULL,
    编号 int NOT NULL DEFAULT 0,
    PRIMARY KEY (字段, 值)
);

-- What the office asks of the fields of the application, one row per field: 字段 is the column of
-- 考生 (照片 for the photo), 必填 whether it must be filled, 格式 the form its text must have
-- (手机号码, 电子邮件, 日期, 邮政编码 or 数字; empty for any text), 位数 the digits of 数字 (empty or 0
-- for any number of them). The client checks the form against them; without rows it checks nothing.
CREATE TABLE IF NOT EXISTS 字段规则 (
    字段 nvarchar(50) NOT NULL PRIMARY KEY,
    必填 bit NOT NULL DEFAULT 0,
    格式 nvarchar(20),
    位数 int
);

-- Exam rooms; 考生.考场编号 refers to 编号. 座位数 is the room's capacity: seats 1 to 座位数. A
-- database made before it existed gets the column from qinglan-admin init-db.
CREATE TABLE IF NOT EXISTS 考场 (
    编号 int NOT NULL PRIMARY KEY,
    考场号 int NOT NULL,
    地点 nvarchar(255),
    座位数 int
);

-- Wrong passwords typed in the login window, per identity number: how many in a row (each within 15
-- minutes of the one before) and when the last one was typed (seconds since 1970, UTC). After 5 the
-- window refuses the number until 15 minutes have passed; a right password sets the count to 0.
CREATE TABLE IF NOT EXISTS 登录尝试 (
    身份证号码 nvarchar(255) NOT NULL PRIMARY KEY,
    失败次数 int NOT NULL DEFAULT 0,
    最后失败时间 bigint
);

-- No two candidates on one seat of one room.
CREATE UNIQUE INDEX IF NOT EXISTS 考生_座位 ON 考生记录 (考场编号, 座位号)
WHERE 考场编号 IS NOT NULL AND 座位号 IS NOT NULL;

-- The reviewer's list sorted by a heading: each column it sorts by, with the identity number that
-- orders the candidates who sort alike, so that a page of the sorted list is read from an index.
CREATE INDEX IF NOT EXISTS 考生_按姓名 ON 考生记录 (姓名, 身份证号码);
CREATE INDEX IF NOT EXISTS 考生_按应聘岗位 ON 考生记录 (应聘岗位, 身份证号码);
CREATE INDEX IF NOT EXISTS 考生_按试卷语言 ON 考生记录 (试卷语言, 身份证号码);
CREATE INDEX IF NOT EXISTS 考生_按座位号 ON 考生记录 (座位号, 身份证号码);

-- No two rooms with one 考场号, which the ticket shows. qinglan-admin init-db names the rooms of an
-- older database that share one, and changes nothing, until they are told apart.
CREATE UNIQUE INDEX IF NOT EXISTS 考场_考场号 ON 考场 (考场号);

-- What the back office changed, one row per change, written in the same transaction as the change:
-- when (local time, yyyy-MM-dd HH:mm:ss), by whom (the database login and the operating-system
-- user), the action, the candidate (empty for a change of no one candidate), the old and new values.
-- 报名表, for a review decision, is the application it was made on: a JSON object of each application
-- column's text and, under 照片, the SHA-256 of the photo (empty for none), so that a later
-- submission can be compared with what was decided. A database made before it existed gets the
-- column from qinglan-admin init-db.
CREATE TABLE IF NOT EXISTS 操作记录 (
    编号 integer PRIMARY KEY AUTOINCREMENT,
    时间 nvarchar(32) NOT NULL,
    登录名 nvarchar(128),
    系统用户 nvarchar(128),
    操作 nvarchar(50) NOT NULL,
    考生 nvarchar(255),
    旧值 nvarchar(1000),
    新值 nvarchar(1000),
    报名表 ntext
);

-- A candidate's audit rows in their order, and his newest decision, without reading the whole
-- table (the reviewer's window reads them for each candidate it shows).
CREATE INDEX IF NOT EXISTS 操作记录_考生 ON 操作记录 (考生, 编号);

-- Who came to the exam: one row per candidate admitted at the door, written at his first valid scan:
-- when (local time, yyyy-MM-dd HH:mm:ss), at which computer (its host name) and under which office
-- login. The key keeps one arrival per candidate when two doors admit him at once.
CREATE TABLE IF NOT EXISTS 签到 (
    身份证号码 nvarchar(255) NOT NULL PRIMARY KEY,
    时间 nvarchar(32) NOT NULL,
    计算机 nvarchar(255),
    登录名 nvarchar(128)
);

-- SQL Server turns the texts 'True' and 'False' that the client writes into a bit column into 1 and
-- 0; SQLite would keep them as text. These triggers store them as 1 and 0, so the flags hold the same
-- values on both engines and plain SQL such as "WHERE 通过 = 1" sees them. The client's embedded
-- provider already writes such texts as 1 and 0 (saving a second update of the row), so the triggers
-- only work for other writers. Each flag is converted by an update of its own, and only when it is
-- text, so that converting 打印 or 通过 is no update of 审核 for the trigger 考生_提交 below.
CREATE TRIGGER IF NOT EXISTS 考生_标志_修改 AFTER UPDATE OF 审核, 通过, 打印 ON 考生记录
WHEN typeof(NEW.审核) = 'text' OR typeof(NEW.通过) = 'text' OR typeof(NEW.打印) = 'text'
BEGIN
    UPDATE 考生记录 SET 审核 = CASE lower(审核) WHEN 'true' THEN 1 WHEN 'false' THEN 0 ELSE 审核 END
    WHERE rowid = NEW.rowid AND typeof(审核) = 'text'
    ; UPDATE 考生记录 SET 通过 = CASE lower(通过) WHEN 'true' THEN 1 WHEN 'false' THEN 0 ELSE 通过 END
    WHERE rowid = NEW.rowid AND typeof(通过) = 'text'
    ; UPDATE 考生记录 SET 打印 = CASE lower(打印) WHEN 'true' THEN 1 WHEN 'false' THEN 0 ELSE 打印 END
    WHERE rowid = NEW.rowid AND typeof(打印) = 'text'; END;

-- A new row goes through the same conversion: the update below hands it to the trigger above.
CREATE TRIGGER IF NOT EXISTS 考生_标志_新增 AFTER INSERT ON 考生记录
WHEN typeof(NEW.审核) = 'text' OR typeof(NEW.通过) = 'text' OR typeof(NEW.打印) = 'text'
BEGIN
    UPDATE 考生记录 SET 审核 = 审核, 通过 = 通过, 打印 = 打印 WHERE rowid = NEW.rowid; END;

-- A submission resets the review: the client's update sets 审核 false (and the office never does).
-- Then the database notes when, whoever wrote the statement, so that no client needs to know; every
-- other update (a decision, a seat, a printed ticket, a new password) leaves the time as it was. An
-- update through the view sets 审核 here only when the statement sets it (考生_审核 above). The
-- conversion of a 'False' that a submission wrote (考生_标志_修改) is no second submission.
CREATE TRIGGER IF NOT EXISTS 考生_提交 AFTER UPDATE OF 审核 ON 考生记录
WHEN (NEW.审核 = 0 OR lower(NEW.审核) = 'false')
    AND NOT (typeof(OLD.审核) = 'text' AND lower(OLD.审核) = 'false')
BEGIN
    UPDATE 考生记录 SET 提交时间 = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') WHERE rowid = NEW.rowid; END;

-- The queue of applications awaiting review, oldest submission first.
CREATE INDEX IF NOT EXISTS 考生_提交时间 ON 考生记录 (提交时间);
