#pragma once
// Turns the pointer into clicks. Every frame it looks at engine().input(): a press (not one made
// by Space or Enter, which press only where no widget is) goes to the button under the pointer
// (InterfaceQuery::hit and buttonFor); the release clicks that button if it is released over the
// same button and the button can act then. While held over its button the button shows its
// pressed tint. Only the first event system in play acts.
//
// Coming into play it installs the interface (installInterface): the draw hook and the engine's
// pointer hit test behind Input::pointerOverInterface().
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace eng {

class EventSystem : public ComponentOf<EventSystem> {
public:
    const char* typeName() const override { return "EventSystem"; }
    ComponentKind kind() const override { return ComponentKind::EventSystem; }

    // The one that acts: the first in play.
    static EventSystem* current(Engine& e);
    // The button pressed and not yet released, if it still exists.
    Button* pressedButton() const { return pressed_.get(); }

    // For the scenario runner (see InterfaceQuery).
    static GameObject* findByName(Engine& e, std::string_view name);
    static bool clickPoint(GameObject& target, Vec2& out);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onCloned(const CloneMap&) override { pressed_ = {}; }

private:
    void release();
    Ref<Button> pressed_;
};

template <>
inline constexpr ComponentKind kindOf<EventSystem> = ComponentKind::EventSystem;

}  // namespace eng
