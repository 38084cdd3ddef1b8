#pragma once

// The start-up that runs while the login window loads: the configuration file, the database
// connection, the temporary folder and the exam parameters.
namespace app::Startup {

enum class Outcome {
    Ready,           // connected; the run-time state is set
    NoConfiguration, // Model/Config.ini missing or not four lines ("未找到配置文件！", the file, the command)
    NoConnection, // the database could not be opened ("数据库连接失败！" shown)
};

// Runs every step in order. On failure it has shown its message box and the program must end
// before any window is shown.
Outcome run();

} // namespace app::Startup
