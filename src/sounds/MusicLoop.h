#pragma once
#include "engine/audio/AudioClip.h"

namespace sounds {

// The background track: 16 bars at 84 beats a minute, an 8-bar progression heard twice, the
// second time with a melody. It loops without a seam.
constexpr int kMusicBars = 16;
constexpr int kMusicBeatsPerBar = 4;
constexpr double kMusicBpm = 84.0;

eng::AudioClip makeMusicLoop();

}  // namespace sounds
