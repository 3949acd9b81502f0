#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

// What the player sees for the start-up scene's 1.8 s: a ring of six colours gathers piece by
// piece while it turns a full circle, and the name fades in under it; the last piece lands as
// the main scene is put in place.
class StartUpLook : public eng::ComponentOf<StartUpLook> {
public:
    static constexpr float kSeconds = 1.8f;

    std::vector<eng::Ref<eng::SpriteRenderer>> pieces;  // in the order they come in
    eng::Ref<eng::Text> title;

    const char* typeName() const override { return "StartUpLook"; }
    void start() override;
};
