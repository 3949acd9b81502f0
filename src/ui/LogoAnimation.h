#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The title logo of the main menu. The gear animation comes with the interface work.
class LogoAnimation : public eng::ComponentOf<LogoAnimation> {
public:
    bool logoShown = false;
    eng::Vec2 anchoredPosition{0, -150};

    const char* typeName() const override { return "LogoAnimation"; }
    const eng::CallTable* calls() const override;

    void SpawnLogo();
    void RemoveLogo();
};
