#pragma once

struct GameConfig;
namespace eng {
class Engine;
}

// The object "NativeScreens": the desktop's stand-ins for the platform's own screens (the game
// services' achievements and leaderboards screens, which list those of `config` by their names,
// with their sign-in note, and the share sheet)
// on a canvas above the game's and below the advert overlay, kept across scene changes. Made
// once per launch; a later call (a main scene loaded again) finds it and does nothing.
void buildNativeScreens(eng::Engine& e, const GameConfig& config);
