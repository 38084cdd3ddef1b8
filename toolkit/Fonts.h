#pragma once

#include <QFont>
#include <QString>

namespace toolkit {

// The windows are laid out for "宋体" (SimSun). On systems without it the name is mapped to an
// installed Song face (AR PL UMing), so that Chinese captions keep their serif look and metrics.
inline constexpr const char16_t* SongFamily = u"宋体";

// Registers the substitution once; called by songFont(), safe to call again.
void installSongFace();

// "宋体" at `points` (sized in pixels at 96 dpi, the resolution the twips layouts assume).
QFont songFont(int points = 9, bool bold = false);

} // namespace toolkit
