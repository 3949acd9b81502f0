#include "src/modes/ModeCatalog.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "src/modes/LevelController0.h"
#include "src/modes/LevelController1.h"
#include "src/modes/LevelController2.h"
#include "src/modes/LevelController3.h"
#include "src/scenes/ClassicModeScene.h"
#include "src/scenes/EscapeModeScene.h"
#include "src/scenes/InverseModeScene.h"
#include "src/scenes/TikTokModeScene.h"

namespace {

template <class Controller>
LevelBase* Bind(eng::GameObject& o) {
    return o.getComponent<Controller>();
}

struct Mode {
    LevelBase* (*bind)(eng::GameObject&);
    void (*build)(eng::Engine&, const GameConfig&);
    bool playable;
};

// Indexed by mode. Mode 4's scene is a classic scene and binds its classic controller; the fifth
// mode controller plays only in a scene of its own (FifthControllerScene.h), which no mode loads.
constexpr Mode kModes[] = {
    {Bind<LevelController0>, buildClassicModeScene, true},
    {Bind<LevelController1>, buildTikTokModeScene, true},
    {Bind<LevelController2>, buildInverseModeScene, true},
    {Bind<LevelController3>, buildEscapeModeScene, true},
    {Bind<LevelController0>, buildClassicModeScene, false},
};

}  // namespace

int ModeCatalog::Count() { return int(std::size(kModes)); }

std::string ModeCatalog::SceneName(int mode) { return "GameMode_" + std::to_string(mode) + "_Scene"; }

LevelBase* ModeCatalog::ControllerOn(eng::GameObject& levelObject, int mode) {
    return IsMode(mode) ? kModes[mode].bind(levelObject) : nullptr;
}

void ModeCatalog::BuildScene(eng::Engine& engine, const GameConfig& config, int mode) {
    if (IsMode(mode)) kModes[mode].build(engine, config);
}

bool ModeCatalog::Playable(int mode) { return IsMode(mode) && kModes[mode].playable; }
