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
-- script, qinglan_door_role those of the exam door (below); qinglan-admin add-login
-- client|office|door NAME makes a login in one of them.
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
    签名 varchar(255),
    提交时间 varchar(32)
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

-- A database made before the signature, the submission time or the capacity existed gets the column.
ALTER TABLE 考生 ADD COLUMN IF NOT EXISTS 签名 varchar(255);
ALTER TABLE 考生 ADD COLUMN IF NOT EXISTS 提交时间 varchar(32);
ALTER TABLE 考场 ADD COLUMN IF NOT EXISTS 座位数 integer;

-- No two candidates on one seat of one room (a partial index: candidates without a seat are many).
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

-- A submission resets the review: the client's update sets 审核 false (and the office never does).
-- Then the row keeps when (local time, yyyy-MM-dd HH:mm:ss), whoever wrote the statement, so that no
-- client needs to know; the client's role cannot write the column itself. Every other update (a
-- decision, a seat, a printed ticket, a new password) leaves the time as it was.
CREATE OR REPLACE FUNCTION 考生_提交() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    NEW.提交时间 := to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS');
    RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS 考生_提交 ON 考生;
CREATE TRIGGER 考生_提交 BEFORE UPDATE OF 审核 ON 考生 FOR EACH ROW WHEN (NOT NEW.审核)
EXECUTE FUNCTION 考生_提交();

-- The queue of applications awaiting review, oldest submission first (and a row without one before
-- them, as on the other engines).
CREATE INDEX IF NOT EXISTS 考生_提交时间 ON 考生 (提交时间 NULLS FIRST);

-- What the back office changed, one row per change, written in the same transaction as the change:
-- when (local time, yyyy-MM-dd HH:mm:ss), by whom (the database login and the operating-system
-- user), the action, the candidate (empty for a change of no one candidate), the old and new values.
-- 报名表, for a review decision, is the application it was made on: a JSON object of each application
-- column's text and, under 照片, the SHA-256 of the photo (empty for none).
CREATE TABLE IF NOT EXISTS 操作记录 (
    编号 integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    时间 varchar(32) NOT NULL,
    登录名 varchar(128),
    系统用户 varchar(128),
    操作 varchar(50) NOT NULL,
    考生 varchar(255),
    旧值 varchar(1000),
    新值 varchar(1000),
    报名表 text
);
ALTER TABLE 操作记录 ADD COLUMN IF NOT EXISTS 报名表 text;

-- A candidate's audit rows in their order, and his newest decision, without reading the whole
-- table (the reviewer's window reads them for each candidate it shows).
CREATE INDEX IF NOT EXISTS 操作记录_考生 ON 操作记录 (考生, 编号);

-- The audit trail only grows: no login, not even the table's owner, changes or removes a row of it.
CREATE OR REPLACE FUNCTION 操作记录_只增() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION '操作记录只能添加，不能修改或删除' USING ERRCODE = 'insufficient_privilege';
END
$$;
DROP TRIGGER IF EXISTS 操作记录_只增 ON 操作记录;
CREATE TRIGGER 操作记录_只增 BEFORE UPDATE OR DELETE ON 操作记录 FOR EACH ROW EXECUTE FUNCTION 操作记录_只增();
DROP TRIGGER IF EXISTS 操作记录_不清空 ON 操作记录;
CREATE TRIGGER 操作记录_不清空 BEFORE TRUNCATE ON 操作记录 FOR EACH STATEMENT EXECUTE FUNCTION 操作记录_只增();

-- Who came to the exam: one row per candidate admitted at the door, written at his first valid scan:
-- when (local time, yyyy-MM-dd HH:mm:ss), at which computer (its host name) and under which office
-- login. The key keeps one arrival per candidate when two doors admit him at once.
CREATE TABLE IF NOT EXISTS 签到 (
    身份证号码 varchar(255) NOT NULL PRIMARY KEY,
    时间 varchar(32) NOT NULL,
    计算机 varchar(255),
    登录名 varchar(128)
);

-- The group roles, which belong to the whole server: made only when missing.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qinglan_client_role') THEN
        CREATE ROLE qinglan_client_role NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qinglan_office_role') THEN
        CREATE ROLE qinglan_office_role NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qinglan_door_role') THEN
        CREATE ROLE qinglan_door_role NOLOGIN;
    END IF;
END
$$;

-- Signing in is proven to the server. The client derives a key from the password with Argon2id
-- (the salt and the limits of 考生登录参数), and 考生登录 compares the SHA-256 of that key with the
-- verifier stored here; a reader of this table can neither log in with it nor guess cheaply. 明文 holds
-- a password of an older account that was stored as typed, until init-db turns it into a verifier.
-- The client's role reaches none of these tables; the functions below, which run as their owner, do.
CREATE TABLE IF NOT EXISTS 登录凭据 (
    身份证号码 varchar(255) NOT NULL PRIMARY KEY,
    盐 bytea,
    运算次数 integer,
    内存 integer,
    校验值 bytea,
    明文 varchar(128)
);

-- The sessions that proved a password: the random 令牌 lives only here and in the session's own
-- setting qinglan.令牌, which 考生登录 sets; a session that does not know a row's token cannot claim it.
CREATE TABLE IF NOT EXISTS 登录会话 (
    令牌 varchar(64) NOT NULL PRIMARY KEY,
    进程 integer NOT NULL,
    身份证号码 varchar(255) NOT NULL
);

-- The database's own secret, from which the salt of a number without an account is derived, so that
-- 考生登录参数 answers an unknown number as steadily as a known one.
CREATE TABLE IF NOT EXISTS 登录秘密 (
    秘密 varchar(64) NOT NULL
);
INSERT INTO 登录秘密 (秘密) SELECT gen_random_uuid()::text WHERE NOT EXISTS (SELECT 1 FROM 登录秘密);

-- 登录密码 of 考生 holds no secret: an Argon2id hash written to it (by the office's password reset, by an
-- older client) becomes the salt, the limits and the verifier of 登录凭据; a password stored as typed
-- waits in 登录凭据.明文. The column itself is left empty.
CREATE OR REPLACE FUNCTION 考生_密码() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$
DECLARE
    parts text[];
    limits text;
BEGIN
    IF NEW.登录密码 IS NULL OR NEW.登录密码 = '' THEN
        NEW.登录密码 := NULL;
        RETURN NEW;
    END IF;
    parts := string_to_array(NEW.登录密码, '$');
    IF NEW.登录密码 LIKE '$argon2id$%' AND array_length(parts, 1) = 6 THEN
        limits := parts[4];
        INSERT INTO 登录凭据 (身份证号码, 盐, 运算次数, 内存, 校验值, 明文)
        VALUES (NEW.身份证号码,
                decode(parts[5] || repeat('=', (4 - length(parts[5]) % 4) % 4), 'base64'),
                substring(limits FROM 't=([0-9]+)')::integer, substring(limits FROM 'm=([0-9]+)')::integer,
                sha256(decode(parts[6] || repeat('=', (4 - length(parts[6]) % 4) % 4), 'base64')), NULL)
        ON CONFLICT (身份证号码) DO UPDATE SET 盐 = EXCLUDED.盐, 运算次数 = EXCLUDED.运算次数,
            内存 = EXCLUDED.内存, 校验值 = EXCLUDED.校验值, 明文 = NULL;
    ELSE
        INSERT INTO 登录凭据 (身份证号码, 明文) VALUES (NEW.身份证号码, NEW.登录密码)
        ON CONFLICT (身份证号码) DO UPDATE SET 盐 = NULL, 运算次数 = NULL, 内存 = NULL, 校验值 = NULL,
            明文 = EXCLUDED.明文;
    END IF;
    NEW.登录密码 := NULL;
    RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS 考生_密码 ON 考生;
CREATE TRIGGER 考生_密码 BEFORE INSERT OR UPDATE OF 登录密码 ON 考生 FOR EACH ROW EXECUTE FUNCTION 考生_密码();
-- The passwords of an older database move out of 考生.
UPDATE 考生 SET 登录密码 = 登录密码 WHERE 登录密码 IS NOT NULL;

-- A sign-in replaces what an earlier session with the same process number left.
CREATE INDEX IF NOT EXISTS 登录会话_进程 ON 登录会话 (进程);

-- The candidate whose password this session proved; NULL before. In PL/pgSQL, whose plan the session
-- keeps: the row policy asks it for every statement.
CREATE OR REPLACE FUNCTION 当前考生() RETURNS varchar LANGUAGE plpgsql STABLE SECURITY DEFINER AS $$
BEGIN
    RETURN (SELECT 身份证号码 FROM 登录会话
            WHERE 令牌 = current_setting('qinglan.令牌', true) AND 进程 = pg_backend_pid());
END
$$;

-- The account a typed number names: the number itself, else with an upper-case check character X.
CREATE OR REPLACE FUNCTION 考生_帐户(号码 varchar) RETURNS varchar LANGUAGE sql STABLE SECURITY DEFINER AS $$
    SELECT 身份证号码 FROM 考生 WHERE 身份证号码 IN (号码, upper(号码))
    ORDER BY 身份证号码 = 号码 DESC LIMIT 1
$$;

-- Whether the number has an account (the login window asks for a confirmation otherwise).
CREATE OR REPLACE FUNCTION 考生存在(号码 varchar) RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER AS $$
    SELECT 考生_帐户(号码) IS NOT NULL
$$;

-- The salt (base64) and the Argon2id limits (passes, memory in KiB) to derive the number's key with;
-- for a number without a verifier the same steady decoy every time.
CREATE OR REPLACE FUNCTION 考生登录参数(号码 varchar)
RETURNS TABLE (盐 varchar, 运算次数 integer, 内存 integer) LANGUAGE sql STABLE SECURITY DEFINER AS $$
    SELECT encode(c.盐, 'base64')::varchar, c.运算次数, c.内存 FROM 登录凭据 c
    WHERE c.身份证号码 = 考生_帐户(号码) AND c.校验值 IS NOT NULL
    UNION ALL
    SELECT encode(substring(sha256(convert_to(s.秘密 || upper(号码), 'UTF8')) FROM 1 FOR 16), 'base64')::varchar,
           2, 65536 FROM 登录秘密 s
    WHERE NOT EXISTS (SELECT 1 FROM 登录凭据 c WHERE c.身份证号码 = 考生_帐户(号码) AND c.校验值 IS NOT NULL)
    LIMIT 1
$$;

-- Equal byte strings, compared in a time that does not depend on where they differ.
CREATE OR REPLACE FUNCTION 考生_相等(a bytea, b bytea) RETURNS boolean LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    difference integer := 0;
BEGIN
    IF a IS NULL OR b IS NULL OR length(a) <> length(b) THEN
        RETURN false;
    END IF;
    FOR i IN 0 .. length(a) - 1 LOOP
        difference := difference | (get_byte(a, i) # get_byte(b, i));
    END LOOP;
    RETURN difference = 0;
END
$$;

-- Binds this session to the number, for the rest of it.
CREATE OR REPLACE FUNCTION 考生_绑定(号码 varchar) RETURNS void LANGUAGE plpgsql SECURITY DEFINER AS $$
DECLARE
    token varchar := gen_random_uuid()::text;
BEGIN
    DELETE FROM 登录会话 WHERE 进程 = pg_backend_pid();
    INSERT INTO 登录会话 (令牌, 进程, 身份证号码) VALUES (token, pg_backend_pid(), 号码);
    PERFORM set_config('qinglan.令牌', token, false);
END
$$;

-- Signing in with the key derived from the password (hex). 结果: 通过 (the session is bound to the
-- account), 错误 (数值: wrong passwords the number may still be typed with), 锁定 (数值: whole minutes to
-- wait) or 无帐户. After 5 wrong keys, each within 15 minutes of the one before, the number is refused
-- until 15 minutes have passed since the last of them, by the server's clock; a right key clears the
-- count. A stored time after now counts as now.
CREATE OR REPLACE FUNCTION 考生登录(号码 varchar, 密钥 varchar)
RETURNS TABLE (结果 varchar, 数值 integer) LANGUAGE plpgsql SECURITY DEFINER AS $$
DECLARE
    account varchar := 考生_帐户(号码);
    now_s bigint := extract(epoch FROM now())::bigint;
    failures integer;
    last_s bigint;
    verifier bytea;
BEGIN
    IF account IS NULL THEN
        RETURN QUERY SELECT '无帐户'::varchar, 0;
        RETURN;
    END IF;
    INSERT INTO 登录尝试 (身份证号码, 失败次数, 最后失败时间) VALUES (account, 0, 0) ON CONFLICT DO NOTHING;
    SELECT t.失败次数, least(t.最后失败时间, now_s) INTO failures, last_s FROM 登录尝试 t
    WHERE t.身份证号码 = account FOR UPDATE;
    IF failures >= 5 AND last_s + 900 > now_s THEN
        UPDATE 登录尝试 SET 最后失败时间 = last_s WHERE 身份证号码 = account;
        RETURN QUERY SELECT '锁定'::varchar, ((last_s + 900 - now_s + 59) / 60)::integer;
        RETURN;
    END IF;
    SELECT c.校验值 INTO verifier FROM 登录凭据 c WHERE c.身份证号码 = account;
    IF 密钥 ~ '^[0-9a-fA-F]{64}$' AND 考生_相等(sha256(decode(密钥, 'hex')), verifier) THEN
        UPDATE 登录尝试 SET 失败次数 = 0 WHERE 身份证号码 = account;
        PERFORM 考生_绑定(account);
        RETURN QUERY SELECT '通过'::varchar, 0;
        RETURN;
    END IF;
    UPDATE 登录尝试 SET 失败次数 = CASE WHEN 最后失败时间 <= now_s AND 最后失败时间 > now_s - 900
                                       THEN 失败次数 + 1 ELSE 1 END,
                       最后失败时间 = now_s
    WHERE 身份证号码 = account RETURNING 失败次数 INTO failures;
    IF failures >= 5 THEN
        RETURN QUERY SELECT '锁定'::varchar, 15;
    ELSE
        RETURN QUERY SELECT '错误'::varchar, 5 - failures;
    END IF;
END
$$;

-- A new account: a valid 18-character number (its check character by ISO 7064 MOD 11-2) that has
-- none yet, with the salt (base64), the limits and the key (hex) its verifier is made from; the
-- session is then bound to it. False for a number refused or taken.
CREATE OR REPLACE FUNCTION 考生开户(号码 varchar, 盐 varchar, 运算次数 integer, 内存 integer, 密钥 varchar)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER AS $$
DECLARE
    weights integer[] := ARRAY[7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2];
    checks text := '10X98765432';
    total integer := 0;
BEGIN
    IF 号码 !~ '^[0-9]{17}[0-9X]$' OR 密钥 !~ '^[0-9a-fA-F]{64}$' OR 运算次数 NOT BETWEEN 1 AND 100
       OR 内存 NOT BETWEEN 8 AND 4194304 OR length(decode(盐, 'base64')) <> 16 THEN
        RETURN false;
    END IF;
    FOR i IN 1 .. 17 LOOP
        total := total + substr(号码, i, 1)::integer * weights[i];
    END LOOP;
    IF substr(checks, total % 11 + 1, 1) <> substr(号码, 18, 1) OR 考生_帐户(号码) IS NOT NULL
       OR EXISTS (SELECT 1 FROM 登录凭据 WHERE 身份证号码 = 号码) THEN
        RETURN false;
    END IF;
    INSERT INTO 考生 (身份证号码) VALUES (号码);
    INSERT INTO 登录凭据 (身份证号码, 盐, 运算次数, 内存, 校验值)
    VALUES (号码, decode(盐, 'base64'), 运算次数, 内存, sha256(decode(密钥, 'hex')));
    PERFORM 考生_绑定(号码);
    RETURN true;
EXCEPTION WHEN unique_violation THEN
    RETURN false;
END
$$;

-- What the client's role may change on its own row: the form, the photo, the reset of the review that
-- a submission makes, 打印. It never sets 审核 or 通过 true nor writes the seat or the signature; the
-- columns themselves stay granted, for the reset. The trigger runs only for an update that does one of
-- these, and refuses it to the client's role.
CREATE OR REPLACE FUNCTION 考生_客户端() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF pg_has_role(current_user, 'qinglan_client_role', 'USAGE')
       AND NOT pg_has_role(current_user, 'qinglan_office_role', 'USAGE')
       AND ((NEW.审核 AND NOT OLD.审核) OR (NEW.通过 AND NOT OLD.通过)
            OR NEW.考场编号 IS DISTINCT FROM OLD.考场编号 OR NEW.座位号 IS DISTINCT FROM OLD.座位号
            OR NEW.签名 IS DISTINCT FROM OLD.签名) THEN
        RAISE EXCEPTION '考生不能设置审核结果、考场、座位或签名' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS 考生_客户端 ON 考生;
CREATE TRIGGER 考生_客户端 BEFORE UPDATE ON 考生 FOR EACH ROW
WHEN ((NEW.审核 AND NOT OLD.审核) OR (NEW.通过 AND NOT OLD.通过) OR NEW.考场编号 IS DISTINCT FROM OLD.考场编号
      OR NEW.座位号 IS DISTINCT FROM OLD.座位号 OR NEW.签名 IS DISTINCT FROM OLD.签名)
EXECUTE FUNCTION 考生_客户端();

-- Each session of the client's role sees and changes the one row whose password it proved; the
-- office's role every row.
ALTER TABLE 考生 ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS 考生_本人 ON 考生;
CREATE POLICY 考生_本人 ON 考生 TO qinglan_client_role
    USING (身份证号码 = 当前考生()) WITH CHECK (身份证号码 = 当前考生());
DROP POLICY IF EXISTS 考生_办公 ON 考生;
CREATE POLICY 考生_办公 ON 考生 TO qinglan_office_role USING (true) WITH CHECK (true);

-- The functions that run as their owner find the tables of this schema, and never a temporary table
-- of the caller's; none is open to PUBLIC.
DO $$
DECLARE
    f text;
BEGIN
    FOREACH f IN ARRAY ARRAY['考生_密码()', '当前考生()', '考生_帐户(varchar)', '考生存在(varchar)',
                             '考生登录参数(varchar)', '考生_相等(bytea,bytea)', '考生_绑定(varchar)',
                             '考生登录(varchar,varchar)', '考生开户(varchar,varchar,integer,integer,varchar)',
                             '考生_客户端()', '考生_新增()', '考生_提交()', '操作记录_只增()'] LOOP
        EXECUTE format('ALTER FUNCTION %s SET search_path = %I, pg_catalog, pg_temp', f, current_schema());
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    END LOOP;
END
$$;

-- The client's role: nothing but what the client's statements need. It reads 参数, 词典, 考场 and
-- 字段规则; of 考生 the row it signed in to, where it updates the application, the photo, the
-- password, the review columns that a submission resets (审核, 通过, 理由) and 打印. Accounts, signing in
-- and the count of wrong passwords go through the functions. The grants of an earlier run are taken
-- back first.
REVOKE ALL ON 参数, 词典, 考场, 字段规则, 考生, 登录尝试, 操作记录, 签到, 登录凭据, 登录会话, 登录秘密
    FROM qinglan_client_role;
GRANT SELECT ON 参数, 词典, 考场, 字段规则 TO qinglan_client_role;
GRANT SELECT ON 考生 TO qinglan_client_role;
GRANT UPDATE (
    身份证号码, 登录密码, 姓名, 性别, 民族, 婚否, 政治面貌, 出生日期, 手机号码, EMail, 户口所在地, 应聘岗位, 试卷语言, 毕业院校, 毕业时间, 毕业证号, 教育类别,
    学历, 学位, 专业, 方向, 外语水平, 计算机水平, 蒙语水平, 专业技术资格取得时间, 所服务基层项目, 是否为退役大学生士兵, 执业资格, 工作年限, 爱好特长, 奖惩情况,
    何年何月至何年何月11, 在何地上学1, 证明人11, 何年何月至何年何月12, 在何地上学2, 证明人12, 何年何月至何年何月13, 在何地上学3, 证明人13, 何年何月至何年何月14,
    在何地上学4, 证明人14, 何年何月至何年何月15, 在何地上学5, 证明人15, 何年何月至何年何月21, 在何地工作1, 担任职务1, 证明人21, 何年何月至何年何月22,
    在何地工作2, 担任职务2, 证明人22, 何年何月至何年何月23, 在何地工作3, 担任职务3, 证明人23, 何年何月至何年何月24, 在何地工作4, 担任职务4, 证明人24,
    何年何月至何年何月25, 在何地工作5, 担任职务5, 证明人25, 照片, 审核, 通过, 理由, 打印
) ON 考生 TO qinglan_client_role;
GRANT EXECUTE ON FUNCTION 考生存在(varchar), 考生登录参数(varchar), 考生登录(varchar, varchar),
    考生开户(varchar, varchar, integer, integer, varchar), 当前考生() TO qinglan_client_role;

-- The back office's role: read and update 考生 (review, rooms and seats, password resets), maintain
-- 参数, 词典, 考场 and 字段规则, and add rows to the audit table 操作记录 and to the door's 签到, which
-- it may read but never change.
REVOKE ALL ON 参数, 词典, 考场, 字段规则, 考生, 登录尝试, 操作记录, 签到, 登录凭据, 登录会话, 登录秘密
    FROM qinglan_office_role;
GRANT SELECT, UPDATE ON 考生 TO qinglan_office_role;
GRANT SELECT, INSERT, UPDATE, DELETE ON 参数, 词典, 考场, 字段规则 TO qinglan_office_role;
GRANT SELECT, INSERT ON 操作记录 TO qinglan_office_role;
GRANT SELECT, INSERT ON 签到 TO qinglan_office_role;
GRANT EXECUTE ON FUNCTION 当前考生() TO qinglan_office_role;

-- The exam door's view of 考生: the columns the ticket check reads (the ticket's own, the review
-- columns, the photo the signature covers); every other column of the application only marked '*'
-- when it is filled, which is all a candidate's state needs of it, and 登录密码 empty. The door's
-- logins find it first on their search path (add-login door sets it), so the door's statements are
-- those of the other engines; the view runs as its owner, the table itself is closed to the door.
CREATE SCHEMA IF NOT EXISTS 门口;
DO $$
DECLARE
    columns text;
BEGIN
    SELECT string_agg(CASE
               WHEN column_name IN ('身份证号码', '审核', '通过', '理由', '打印', '考场编号', '座位号', '签名',
                                    '姓名', '性别', '民族', '试卷语言', '应聘岗位', '照片')
                   THEN format('%I', column_name)
               WHEN column_name = '登录密码' THEN format('NULL::varchar AS %I', column_name)
               ELSE format('(CASE WHEN btrim(%1$I::text, E'' \t\n\r\f'') <> '''' THEN ''*'' END)::varchar AS %1$I',
                           column_name)
           END, ', ' ORDER BY ordinal_position)
      INTO columns
      FROM information_schema.columns
     WHERE table_schema = current_schema() AND table_name = '考生';
    EXECUTE format('CREATE OR REPLACE VIEW 门口.考生 AS SELECT %s FROM %I.考生', columns, current_schema());
END
$$;

-- The door's role: the view above, 参数 (the exam date) and 考场 (the room's number), and 签到, where
-- checkin records who came: it adds an arrival and reads the earlier one, and can never change or
-- remove one, so a door cannot undo another door's record.
REVOKE ALL ON 参数, 词典, 考场, 字段规则, 考生, 登录尝试, 操作记录, 签到, 登录凭据, 登录会话, 登录秘密
    FROM qinglan_door_role;
GRANT USAGE ON SCHEMA 门口 TO qinglan_door_role;
GRANT SELECT ON 门口.考生 TO qinglan_door_role;
GRANT SELECT ON 参数, 考场 TO qinglan_door_role;
GRANT SELECT, INSERT ON 签到 TO qinglan_door_role;
