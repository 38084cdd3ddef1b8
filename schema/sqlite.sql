-- The registration tables on the embedded engine (SQLite). Safe to run again: every table is
-- created only when it is missing.
--
-- The type names are SQL Server's, so that the data-access layer reports the same column types on
-- both engines: nvarchar for text, int for whole numbers, bit for flags, image for the photo.
-- A statement ends at a line that ends with ";".

-- One row per candidate. The three flags default to false, so a fresh account reads as not yet
-- reviewed, not passed and not printed. 签名 is the back office's signature of its decision (the
-- payload's version and the signature). 提交时间 is when the candidate last submitted (local time,
-- yyyy-MM-dd HH:mm:ss), kept by the trigger 考生_提交 below; empty for a row never submitted since the
-- column exists. A database made before these columns existed gets them from qinglan-admin init-db.
CREATE TABLE IF NOT EXISTS 考生 (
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
    照片 image,
    审核 bit NOT NULL DEFAULT 0,
    通过 bit NOT NULL DEFAULT 0,
    理由 nvarchar(1000),
    打印 bit NOT NULL DEFAULT 0,
    考场编号 int,
    座位号 int,
    签名 nvarchar(255),
    提交时间 nvarchar(32)
);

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
CREATE UNIQUE INDEX IF NOT EXISTS 考生_座位 ON 考生 (考场编号, 座位号)
WHERE 考场编号 IS NOT NULL AND 座位号 IS NOT NULL;

-- The reviewer's list sorted by a heading: each column it sorts by, with the identity number that
-- orders the candidates who sort alike, so that a page of the sorted list is read from an index.
CREATE INDEX IF NOT EXISTS 考生_按姓名 ON 考生 (姓名, 身份证号码);
CREATE INDEX IF NOT EXISTS 考生_按应聘岗位 ON 考生 (应聘岗位, 身份证号码);
CREATE INDEX IF NOT EXISTS 考生_按试卷语言 ON 考生 (试卷语言, 身份证号码);
CREATE INDEX IF NOT EXISTS 考生_按座位号 ON 考生 (座位号, 身份证号码);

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
-- provider already writes such texts as 1 and 0 (a second update would rewrite the whole row, photo
-- included), so the triggers only work for other writers.
CREATE TRIGGER IF NOT EXISTS 考生_标志_修改 AFTER UPDATE OF 审核, 通过, 打印 ON 考生
WHEN typeof(NEW.审核) = 'text' OR typeof(NEW.通过) = 'text' OR typeof(NEW.打印) = 'text'
BEGIN
    UPDATE 考生 SET
        审核 = CASE lower(审核) WHEN 'true' THEN 1 WHEN 'false' THEN 0 ELSE 审核 END,
        通过 = CASE lower(通过) WHEN 'true' THEN 1 WHEN 'false' THEN 0 ELSE 通过 END,
        打印 = CASE lower(打印) WHEN 'true' THEN 1 WHEN 'false' THEN 0 ELSE 打印 END
    WHERE rowid = NEW.rowid; END;

-- A new row goes through the same conversion: the update below hands it to the trigger above.
CREATE TRIGGER IF NOT EXISTS 考生_标志_新增 AFTER INSERT ON 考生
WHEN typeof(NEW.审核) = 'text' OR typeof(NEW.通过) = 'text' OR typeof(NEW.打印) = 'text'
BEGIN
    UPDATE 考生 SET 审核 = 审核, 通过 = 通过, 打印 = 打印 WHERE rowid = NEW.rowid; END;

-- A submission resets the review: the client's update sets 审核 false (and the office never does).
-- Then the database notes when, whoever wrote the statement, so that no client needs to know; every
-- other update (a decision, a seat, a printed ticket, a new password) leaves the time as it was.
CREATE TRIGGER IF NOT EXISTS 考生_提交 AFTER UPDATE OF 审核 ON 考生
WHEN NEW.审核 = 0 OR lower(NEW.审核) = 'false'
BEGIN
    UPDATE 考生 SET 提交时间 = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') WHERE rowid = NEW.rowid; END;

-- The queue of applications awaiting review, oldest submission first.
CREATE INDEX IF NOT EXISTS 考生_提交时间 ON 考生 (提交时间);
