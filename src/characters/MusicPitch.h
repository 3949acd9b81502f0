#pragma once

namespace eng {
class Engine;
}

// Winds the background music's pitch to `to` over `seconds`, the characters' death effect and its
// rewind. The tween has no target so that it ends where it was going even if the ball goes first.
void TweenMusicPitch(eng::Engine& e, float to, float seconds);
