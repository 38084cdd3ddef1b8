#pragma once

#include <QFont>
#include <QString>

namespace toolkit {

// The windows are laid out for "宋体" (SimSun). On systems without it an installed Song face (AR PL
// UMing) stands in, so that Chinese captions keep their serif look and metrics.
inline constexpr const char16_t* SongFamily = u"宋体";

// "宋体" at `points` (sized in pixels at 96 dpi, the resolution the twips layouts assume), named by
// the family installed: 宋体 itself, else the first installed face that stands in for it.
QFont songFont(int points = 9, bool bold = false);

} // namespace toolkit
