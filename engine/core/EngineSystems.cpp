#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/physics/ContactWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/TweenSystem.h"
#if __has_include("engine/platform/Services.h")
#include "engine/platform/Services.h"
#define HAVE_SERVICES 1
#else
namespace eng { struct Services {}; }
#endif

namespace eng {

Engine::Engine() {
    previous_ = hasCurrent() ? &current() : nullptr;
    makeCurrent();
    objects_.push_back({});     // index 0 is the null handle
    components_.push_back({});
    order_.reserve(1024);
    pendingStart_.reserve(256);
    startScratch_.reserve(256);
}

Engine::~Engine() {
    makeCurrent();
    destroyEverything();
    releaseCurrent();
}

void Engine::stepContacts() {}
void Engine::stepTweens() {}
void Engine::stepAudio() {}
void Engine::setPrefs(std::unique_ptr<PrefStore> p) { prefs_ = std::move(p); }
void Engine::setServices(std::unique_ptr<Services> s) { services_ = std::move(s); }
void Engine::setMixer(std::unique_ptr<Mixer> m) { mixer_ = std::move(m); }

}  // namespace eng
