-- A registration database as qinglan-admin init-db --demo made it while the photo was a column of the
-- table 考生, dumped with the sqlite3 shell's .dump: two candidates, one with a photo (a PNG of 6×8
-- pixels), passed and seated by review and assign with the key whose public half is
-- exam-with-photo-in-row.pub beside this file, so that his row carries the department's signature.
PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE 考生 (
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
    签名 nvarchar(255)
);
INSERT INTO "考生" VALUES('150102199003071234','x','李青岚','女','蒙古族',NULL,NULL,'1990-03-07','13800000000',NULL,NULL,'科员','蒙文',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,replace('第一行\n第二行','\n',char(10)),NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,X'89504e470d0a1a0a0000000d494844520000000600000008080200000055a4196f0000006449444154789c0dc831010020084541e23018c110c430c21f5f14062310823844d01bcfcc70230c1969b461b6f14d6cb4c94def5fc245088914ad5f851751a8c8a2ebd7e0430c1a72e8f9b5f0452cb4c845af5f073fc441873cf4f975f14b5c74c94b5f1eb9074021cdb757380000000049454e44ae426082',1,1,NULL,0,2,7,'1:0PQTfgKELC0gs37jgv5//trqB4aFJLuphZo7u8hOr3s08oSLL0A6JNcKoxP5n9oKbKVLgmUa60AZadA9soDNCg==');
INSERT INTO "考生" VALUES('15010219850101123X','y','王照','男',NULL,NULL,NULL,NULL,NULL,NULL,NULL,'科员','汉文',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0,NULL,0,NULL,NULL,NULL);
CREATE TABLE 参数 (
    名称 nvarchar(50) NOT NULL PRIMARY KEY,
    值 nvarchar(255)
);
INSERT INTO "参数" VALUES('考试日期','2027年3月20日');
INSERT INTO "参数" VALUES('考试时间','上午9:00-11:30');
INSERT INTO "参数" VALUES('考试状态','报名');
INSERT INTO "参数" VALUES('照片要求','近期免冠正面证件照,白色背景');
CREATE TABLE 词典 (
    字段 nvarchar(50) NOT NULL,
    值 nvarchar(255) NOT NULL,
    编号 int NOT NULL DEFAULT 0,
    PRIMARY KEY (字段, 值)
);
INSERT INTO "词典" VALUES('性别','男',1);
INSERT INTO "词典" VALUES('性别','女',2);
INSERT INTO "词典" VALUES('民族','汉族',1);
INSERT INTO "词典" VALUES('民族','蒙古族',2);
INSERT INTO "词典" VALUES('民族','回族',3);
INSERT INTO "词典" VALUES('民族','满族',4);
INSERT INTO "词典" VALUES('民族','达斡尔族',5);
INSERT INTO "词典" VALUES('民族','鄂温克族',6);
INSERT INTO "词典" VALUES('民族','鄂伦春族',7);
INSERT INTO "词典" VALUES('民族','朝鲜族',8);
INSERT INTO "词典" VALUES('民族','其他民族',9);
INSERT INTO "词典" VALUES('婚否','未婚',1);
INSERT INTO "词典" VALUES('婚否','已婚',2);
INSERT INTO "词典" VALUES('政治面貌','中共党员',1);
INSERT INTO "词典" VALUES('政治面貌','中共预备党员',2);
INSERT INTO "词典" VALUES('政治面貌','共青团员',3);
INSERT INTO "词典" VALUES('政治面貌','民主党派',4);
INSERT INTO "词典" VALUES('政治面貌','无党派人士',5);
INSERT INTO "词典" VALUES('政治面貌','群众',6);
INSERT INTO "词典" VALUES('应聘岗位','综合管理',1);
INSERT INTO "词典" VALUES('应聘岗位','财务会计',2);
INSERT INTO "词典" VALUES('应聘岗位','信息技术',3);
INSERT INTO "词典" VALUES('应聘岗位','法律事务',4);
INSERT INTO "词典" VALUES('试卷语言','汉语',1);
INSERT INTO "词典" VALUES('试卷语言','蒙古语',2);
INSERT INTO "词典" VALUES('教育类别','全日制普通高校',1);
INSERT INTO "词典" VALUES('教育类别','非全日制',2);
INSERT INTO "词典" VALUES('蒙语水平','精通',1);
INSERT INTO "词典" VALUES('蒙语水平','熟练',2);
INSERT INTO "词典" VALUES('蒙语水平','一般',3);
INSERT INTO "词典" VALUES('蒙语水平','不会',4);
INSERT INTO "词典" VALUES('所服务基层项目','无',1);
INSERT INTO "词典" VALUES('所服务基层项目','大学生村官',2);
INSERT INTO "词典" VALUES('所服务基层项目','三支一扶',3);
INSERT INTO "词典" VALUES('所服务基层项目','西部计划',4);
INSERT INTO "词典" VALUES('所服务基层项目','特岗教师',5);
INSERT INTO "词典" VALUES('是否为退役大学生士兵','否',1);
INSERT INTO "词典" VALUES('是否为退役大学生士兵','是',2);
CREATE TABLE 字段规则 (
    字段 nvarchar(50) NOT NULL PRIMARY KEY,
    必填 bit NOT NULL DEFAULT 0,
    格式 nvarchar(20),
    位数 int
);
INSERT INTO "字段规则" VALUES('姓名',1,NULL,NULL);
INSERT INTO "字段规则" VALUES('性别',1,NULL,NULL);
INSERT INTO "字段规则" VALUES('民族',1,NULL,NULL);
INSERT INTO "字段规则" VALUES('出生日期',1,'日期',NULL);
INSERT INTO "字段规则" VALUES('手机号码',1,'手机号码',NULL);
INSERT INTO "字段规则" VALUES('EMail',0,'电子邮件',NULL);
INSERT INTO "字段规则" VALUES('户口所在地',1,NULL,NULL);
INSERT INTO "字段规则" VALUES('应聘岗位',1,NULL,NULL);
INSERT INTO "字段规则" VALUES('试卷语言',1,NULL,NULL);
INSERT INTO "字段规则" VALUES('毕业院校',1,NULL,NULL);
INSERT INTO "字段规则" VALUES('学历',1,NULL,NULL);
INSERT INTO "字段规则" VALUES('照片',1,NULL,NULL);
CREATE TABLE 考场 (
    编号 int NOT NULL PRIMARY KEY,
    考场号 int NOT NULL,
    地点 nvarchar(255),
    座位数 int
);
INSERT INTO "考场" VALUES(1,1,'青岚市第一中学 教学楼101',30);
INSERT INTO "考场" VALUES(2,2,'青岚市第一中学 教学楼102',30);
INSERT INTO "考场" VALUES(3,3,'青岚市第二中学 实验楼201',30);
CREATE TABLE 登录尝试 (
    身份证号码 nvarchar(255) NOT NULL PRIMARY KEY,
    失败次数 int NOT NULL DEFAULT 0,
    最后失败时间 bigint
);
CREATE TABLE 操作记录 (
    编号 integer PRIMARY KEY AUTOINCREMENT,
    时间 nvarchar(32) NOT NULL,
    登录名 nvarchar(128),
    系统用户 nvarchar(128),
    操作 nvarchar(50) NOT NULL,
    考生 nvarchar(255),
    旧值 nvarchar(1000),
    新值 nvarchar(1000)
);
INSERT INTO "操作记录" VALUES(1,'2026-12-31 20:15:22','x','h','审核','150102199003071234','待审核','通过');
INSERT INTO "操作记录" VALUES(2,'2026-12-31 20:15:22','x','h','安排座位','150102199003071234','','考场2 座位7');
CREATE TABLE 签到 (
    身份证号码 nvarchar(255) NOT NULL PRIMARY KEY,
    时间 nvarchar(32) NOT NULL,
    计算机 nvarchar(255),
    登录名 nvarchar(128)
);
DELETE FROM sqlite_sequence;
INSERT INTO sqlite_sequence VALUES('操作记录',2);
CREATE UNIQUE INDEX 考生_座位 ON 考生 (考场编号, 座位号)
WHERE 考场编号 IS NOT NULL AND 座位号 IS NOT NULL;
CREATE UNIQUE INDEX 考场_考场号 ON 考场 (考场号);
CREATE TRIGGER 考生_标志_修改 AFTER UPDATE OF 审核, 通过, 打印 ON 考生
WHEN typeof(NEW.审核) = 'text' OR typeof(NEW.通过) = 'text' OR typeof(NEW.打印) = 'text'
BEGIN
    UPDATE 考生 SET
        审核 = CASE lower(审核) WHEN 'true' THEN 1 WHEN 'false' THEN 0 ELSE 审核 END,
        通过 = CASE lower(通过) WHEN 'true' THEN 1 WHEN 'false' THEN 0 ELSE 通过 END,
        打印 = CASE lower(打印) WHEN 'true' THEN 1 WHEN 'false' THEN 0 ELSE 打印 END
    WHERE rowid = NEW.rowid; END;
CREATE TRIGGER 考生_标志_新增 AFTER INSERT ON 考生
WHEN typeof(NEW.审核) = 'text' OR typeof(NEW.通过) = 'text' OR typeof(NEW.打印) = 'text'
BEGIN
    UPDATE 考生 SET 审核 = 审核, 通过 = 通过, 打印 = 打印 WHERE rowid = NEW.rowid; END;
COMMIT;
