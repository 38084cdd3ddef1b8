#pragma once

namespace toolkit {
class ControlArray;
}
class QWidget;

// The five pages of the application window: Frame1(0..4), white, stacked at the same place, with
// the captions and headings and every bound control (Tag = its column of 考生) added to Text1 or
// Combo1 under its index.
namespace app::ApplicationPages {

void build(QWidget* window, toolkit::ControlArray& Frame1, toolkit::ControlArray& Text1,
           toolkit::ControlArray& Combo1);

} // namespace app::ApplicationPages
