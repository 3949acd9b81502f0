/*
 * Supplies what mode controllers share by default: the table of operations callable by name, the
 * search for a controller by class name and an empty palette. The table points at virtual members,
 * so a call through it runs the concrete controller's override.
 */
#include "src/play/LevelBase.h"

#include "engine/core/FrameCounters.h"

const eng::CallTable& LevelBase::BaseCalls() {
    static const eng::CallTable table{
        eng::call<&LevelBase::GameStart>("GameStart"),
        eng::call<&LevelBase::SpeedIncreaser>("SpeedIncreaser"),
        eng::call<&LevelBase::SpeedReset>("SpeedReset"),
        eng::call<&LevelBase::UpdateCharSprite>("UpdateCharSprite"),
        eng::call<&LevelBase::ResumeGame>("ResumeGame"),
        eng::call<&LevelBase::ChangeBallColor>("ChangeBallColor"),
        eng::call<&LevelBase::Reset>("Reset"),
        eng::call<&LevelBase::ResetToContinue>("ResetToContinue"),
        eng::call<&LevelBase::CleanUp>("CleanUp"),
        eng::call<&LevelBase::GameEnd>("GameEnd"),
        eng::call<&LevelBase::UpdateCharColor>("UpdateCharColor"),
        eng::call<&LevelBase::RemoveRing>("RemoveRing"),
    };
    return table;
}

const eng::CallTable* LevelBase::calls() const { return &BaseCalls(); }

LevelBase* LevelBase::Named(const eng::GameObject& o, std::string_view typeName) {
    eng::FrameCounters& n = eng::frameCounters();
    for (auto& c : o.components()) {
        ++n.casts;
        auto* lb = dynamic_cast<LevelBase*>(c.get());
        // Components already destroyed can still be listed, so they are passed over; the first
        // live match in component order wins.
        if (lb && !lb->destroyed() && typeName == lb->typeName()) return lb;
    }
    return nullptr;
}

const std::vector<eng::Color>& LevelBase::PaletteInUse() const {
    // Static, because the caller receives a reference that must outlive this call.
    static const std::vector<eng::Color> none;
    return none;
}
