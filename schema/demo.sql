-- The demonstration exam: parameters, the entries of the ten drop-down lists of the application
-- window and three exam rooms. Plain SQL that both engines run; every row is added only when it is
-- missing, so running it again changes nothing. A statement ends at a line that ends with ";".

-- Exam date and time as the ticket shows them; the phase "报名" opens submitting.
INSERT INTO 参数 (名称, 值) SELECT '考试日期', '2027年3月20日' WHERE NOT EXISTS (SELECT 1 FROM 参数 WHERE 名称 = '考试日期');
INSERT INTO 参数 (名称, 值) SELECT '考试时间', '上午9:00-11:30' WHERE NOT EXISTS (SELECT 1 FROM 参数 WHERE 名称 = '考试时间');
INSERT INTO 参数 (名称, 值) SELECT '考试状态', '报名' WHERE NOT EXISTS (SELECT 1 FROM 参数 WHERE 名称 = '考试状态');
-- What the office asks of a photo: the client shows it beside the button that chooses one.
INSERT INTO 参数 (名称, 值) SELECT '照片要求', '近期免冠正面证件照,白色背景' WHERE NOT EXISTS (SELECT 1 FROM 参数 WHERE 名称 = '照片要求');

-- One group of entries per drop-down list, named by the list's Tag.
INSERT INTO 词典 (字段, 值, 编号) SELECT '性别', '男', 1 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '性别' AND 值 = '男');
INSERT INTO 词典 (字段, 值, 编号) SELECT '性别', '女', 2 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '性别' AND 值 = '女');
INSERT INTO 词典 (字段, 值, 编号) SELECT '民族', '汉族', 1 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '民族' AND 值 = '汉族');
INSERT INTO 词典 (字段, 值, 编号) SELECT '民族', '蒙古族', 2 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '民族' AND 值 = '蒙古族');
INSERT INTO 词典 (字段, 值, 编号) SELECT '民族', '回族', 3 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '民族' AND 值 = '回族');
INSERT INTO 词典 (字段, 值, 编号) SELECT '民族', '满族', 4 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '民族' AND 值 = '满族');
INSERT INTO 词典 (字段, 值, 编号) SELECT '民族', '达斡尔族', 5 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '民族' AND 值 = '达斡尔族');
INSERT INTO 词典 (字段, 值, 编号) SELECT '民族', '鄂温克族', 6 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '民族' AND 值 = '鄂温克族');
INSERT INTO 词典 (字段, 值, 编号) SELECT '民族', '鄂伦春族', 7 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '民族' AND 值 = '鄂伦春族');
INSERT INTO 词典 (字段, 值, 编号) SELECT '民族', '朝鲜族', 8 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '民族' AND 值 = '朝鲜族');
INSERT INTO 词典 (字段, 值, 编号) SELECT '民族', '其他民族', 9 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '民族' AND 值 = '其他民族');
INSERT INTO 词典 (字段, 值, 编号) SELECT '婚否', '未婚', 1 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '婚否' AND 值 = '未婚');
INSERT INTO 词典 (字段, 值, 编号) SELECT '婚否', '已婚', 2 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '婚否' AND 值 = '已婚');
INSERT INTO 词典 (字段, 值, 编号) SELECT '政治面貌', '中共党员', 1 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '政治面貌' AND 值 = '中共党员');
INSERT INTO 词典 (字段, 值, 编号) SELECT '政治面貌', '中共预备党员', 2 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '政治面貌' AND 值 = '中共预备党员');
INSERT INTO 词典 (字段, 值, 编号) SELECT '政治面貌', '共青团员', 3 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '政治面貌' AND 值 = '共青团员');
INSERT INTO 词典 (字段, 值, 编号) SELECT '政治面貌', '民主党派', 4 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '政治面貌' AND 值 = '民主党派');
INSERT INTO 词典 (字段, 值, 编号) SELECT '政治面貌', '无党派人士', 5 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '政治面貌' AND 值 = '无党派人士');
INSERT INTO 词典 (字段, 值, 编号) SELECT '政治面貌', '群众', 6 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '政治面貌' AND 值 = '群众');
INSERT INTO 词典 (字段, 值, 编号) SELECT '应聘岗位', '综合管理', 1 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '应聘岗位' AND 值 = '综合管理');
INSERT INTO 词典 (字段, 值, 编号) SELECT '应聘岗位', '财务会计', 2 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '应聘岗位' AND 值 = '财务会计');
INSERT INTO 词典 (字段, 值, 编号) SELECT '应聘岗位', '信息技术', 3 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '应聘岗位' AND 值 = '信息技术');
INSERT INTO 词典 (字段, 值, 编号) SELECT '应聘岗位', '法律事务', 4 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '应聘岗位' AND 值 = '法律事务');
INSERT INTO 词典 (字段, 值, 编号) SELECT '试卷语言', '汉语', 1 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '试卷语言' AND 值 = '汉语');
INSERT INTO 词典 (字段, 值, 编号) SELECT '试卷语言', '蒙古语', 2 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '试卷语言' AND 值 = '蒙古语');
INSERT INTO 词典 (字段, 值, 编号) SELECT '教育类别', '全日制普通高校', 1 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '教育类别' AND 值 = '全日制普通高校');
INSERT INTO 词典 (字段, 值, 编号) SELECT '教育类别', '非全日制', 2 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '教育类别' AND 值 = '非全日制');
INSERT INTO 词典 (字段, 值, 编号) SELECT '蒙语水平', '精通', 1 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '蒙语水平' AND 值 = '精通');
INSERT INTO 词典 (字段, 值, 编号) SELECT '蒙语水平', '熟练', 2 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '蒙语水平' AND 值 = '熟练');
INSERT INTO 词典 (字段, 值, 编号) SELECT '蒙语水平', '一般', 3 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '蒙语水平' AND 值 = '一般');
INSERT INTO 词典 (字段, 值, 编号) SELECT '蒙语水平', '不会', 4 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '蒙语水平' AND 值 = '不会');
INSERT INTO 词典 (字段, 值, 编号) SELECT '所服务基层项目', '无', 1 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '所服务基层项目' AND 值 = '无');
INSERT INTO 词典 (字段, 值, 编号) SELECT '所服务基层项目', '大学生村官', 2 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '所服务基层项目' AND 值 = '大学生村官');
INSERT INTO 词典 (字段, 值, 编号) SELECT '所服务基层项目', '三支一扶', 3 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '所服务基层项目' AND 值 = '三支一扶');
INSERT INTO 词典 (字段, 值, 编号) SELECT '所服务基层项目', '西部计划', 4 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '所服务基层项目' AND 值 = '西部计划');
INSERT INTO 词典 (字段, 值, 编号) SELECT '所服务基层项目', '特岗教师', 5 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '所服务基层项目' AND 值 = '特岗教师');
INSERT INTO 词典 (字段, 值, 编号) SELECT '是否为退役大学生士兵', '否', 1 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '是否为退役大学生士兵' AND 值 = '否');
INSERT INTO 词典 (字段, 值, 编号) SELECT '是否为退役大学生士兵', '是', 2 WHERE NOT EXISTS (SELECT 1 FROM 词典 WHERE 字段 = '是否为退役大学生士兵' AND 值 = '是');

-- What the demonstration asks of the form: who he is, how to reach him, what he applies for, his photo.
INSERT INTO 字段规则 (字段, 必填, 格式, 位数) SELECT '姓名', '1', NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM 字段规则 WHERE 字段 = '姓名');
INSERT INTO 字段规则 (字段, 必填, 格式, 位数) SELECT '性别', '1', NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM 字段规则 WHERE 字段 = '性别');
INSERT INTO 字段规则 (字段, 必填, 格式, 位数) SELECT '民族', '1', NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM 字段规则 WHERE 字段 = '民族');
INSERT INTO 字段规则 (字段, 必填, 格式, 位数) SELECT '出生日期', '1', '日期', NULL WHERE NOT EXISTS (SELECT 1 FROM 字段规则 WHERE 字段 = '出生日期');
INSERT INTO 字段规则 (字段, 必填, 格式, 位数) SELECT '手机号码', '1', '手机号码', NULL WHERE NOT EXISTS (SELECT 1 FROM 字段规则 WHERE 字段 = '手机号码');
INSERT INTO 字段规则 (字段, 必填, 格式, 位数) SELECT 'EMail', '0', '电子邮件', NULL WHERE NOT EXISTS (SELECT 1 FROM 字段规则 WHERE 字段 = 'EMail');
INSERT INTO 字段规则 (字段, 必填, 格式, 位数) SELECT '户口所在地', '1', NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM 字段规则 WHERE 字段 = '户口所在地');
INSERT INTO 字段规则 (字段, 必填, 格式, 位数) SELECT '应聘岗位', '1', NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM 字段规则 WHERE 字段 = '应聘岗位');
INSERT INTO 字段规则 (字段, 必填, 格式, 位数) SELECT '试卷语言', '1', NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM 字段规则 WHERE 字段 = '试卷语言');
INSERT INTO 字段规则 (字段, 必填, 格式, 位数) SELECT '毕业院校', '1', NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM 字段规则 WHERE 字段 = '毕业院校');
INSERT INTO 字段规则 (字段, 必填, 格式, 位数) SELECT '学历', '1', NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM 字段规则 WHERE 字段 = '学历');
INSERT INTO 字段规则 (字段, 必填, 格式, 位数) SELECT '照片', '1', NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM 字段规则 WHERE 字段 = '照片');

-- Exam rooms of 30 seats each.
INSERT INTO 考场 (编号, 考场号, 地点, 座位数) SELECT 1, 1, '青岚市第一中学 教学楼101', 30 WHERE NOT EXISTS (SELECT 1 FROM 考场 WHERE 编号 = 1);
INSERT INTO 考场 (编号, 考场号, 地点, 座位数) SELECT 2, 2, '青岚市第一中学 教学楼102', 30 WHERE NOT EXISTS (SELECT 1 FROM 考场 WHERE 编号 = 2);
INSERT INTO 考场 (编号, 考场号, 地点, 座位数) SELECT 3, 3, '青岚市第二中学 实验楼201', 30 WHERE NOT EXISTS (SELECT 1 FROM 考场 WHERE 编号 = 3);
