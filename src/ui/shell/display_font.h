#pragma once
// The font of every text pane (input bodies, headers, output and text windows, start-up view).
// Columns of terms and tables line up only in a fixed-pitch font, and the platform's "fixed"
// font is not always one: fontconfig may answer with a family that Qt does not measure as
// fixed-pitch (e.g. "Noto Sans Mono").

#include <QFont>
#include <QStringList>

#include <functional>

namespace vrx {

// Monospace families tried in order when the platform's fixed font is not fixed-pitch.
const QStringList& monospace_families();

// The platform's fixed font when `isFixedPitch` says it is; else the first family of
// `candidates` that is installed and fixed-pitch, at the platform font's size; else a
// TypeWriter-hinted request that leaves the matching to the font system.
QFont choose_fixed_pitch_font(const QFont& platformFixed, const QStringList& candidates, const QStringList& installed,
                          const std::function<bool(const QFont&)>& isFixedPitch);

// The display font of this machine.
QFont fixed_pitch_font();

}  // namespace vrx
