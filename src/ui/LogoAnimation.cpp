#include "src/ui/LogoAnimation.h"

#include "src/player/PlayerData.h"

const eng::CallTable* LogoAnimation::calls() const {
    static const eng::CallTable table{
        eng::call<&LogoAnimation::SpawnLogo>("SpawnLogo"),
        eng::call<&LogoAnimation::RemoveLogo>("RemoveLogo"),
    };
    return &table;
}

void LogoAnimation::SpawnLogo() {
    // Higher up once the footer buttons come in, that is from the first finished run on.
    bool played = PlayerData::instance && PlayerData::instance->lifeTimePlays != 0;
    anchoredPosition = {0, played ? -105.0f : -150.0f};
    logoShown = true;
}

void LogoAnimation::RemoveLogo() {
    logoShown = false;
}
