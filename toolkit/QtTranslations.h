#pragma once

namespace toolkit {

// Loads Qt's own texts in Chinese (zh_CN): the open-file dialog's ("打开", "查找范围", "取消"), the
// message boxes' buttons ("确定", "是", "否", "显示详细信息..."). Qt's translation of qtbase comes from Qt's
// translations folder, else from a "translations" folder beside the program (a deployment that
// carries Qt with it). Call once the application object exists; calling again does nothing. False
// when no translation is found: Qt's texts then stay in English.
bool installQtTranslations();

} // namespace toolkit
