-- What init-db added to the database of exam-with-photo-in-row.sql while the photo was still a column
-- of 考生, once 提交时间 existed: the column and its trigger, the indexes of the list's sort and of the
-- audit rows, 操作记录.报名表; then the signed candidate submitted before his decision.
ALTER TABLE 考生 ADD 提交时间 nvarchar(32);
ALTER TABLE 操作记录 ADD 报名表 ntext;
CREATE INDEX 考生_按姓名 ON 考生 (姓名, 身份证号码);
CREATE INDEX 考生_按应聘岗位 ON 考生 (应聘岗位, 身份证号码);
CREATE INDEX 考生_按试卷语言 ON 考生 (试卷语言, 身份证号码);
CREATE INDEX 考生_按座位号 ON 考生 (座位号, 身份证号码);
CREATE INDEX 操作记录_考生 ON 操作记录 (考生, 编号);
CREATE TRIGGER 考生_提交 AFTER UPDATE OF 审核 ON 考生
WHEN NEW.审核 = 0 OR lower(NEW.审核) = 'false'
BEGIN
    UPDATE 考生 SET 提交时间 = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') WHERE rowid = NEW.rowid; END;
CREATE INDEX 考生_提交时间 ON 考生 (提交时间);
UPDATE 考生 SET 提交时间 = '2026-12-30 09:15:00' WHERE 身份证号码 = '150102199003071234';
