/*
 * Pops a panel up and puts it away, called directly or by name through the call table; swell_
 * carries the tween from Show to Hide, which has to stop it.
 */
#include "src/uikit/GModeUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "src/access/AccessSettings.h"

const eng::CallTable* GModeUI::calls() const {
    static const eng::CallTable table{
        eng::call<&GModeUI::Show>("Show"),
        eng::call<&GModeUI::Hide>("Hide"),
        eng::call<&GModeUI::CloseBtn>("CloseBtn"),
    };
    return &table;
}

void GModeUI::Show() {
    auto& o = gameObject();
    o.setActive(true);
    // Not reset first: a hidden panel (scale 1) swells to 1.2 and rests there.
    const float s = kShownScale;
    swell_ = eng::scaleTo(o, {s, s, s}, kShowDuration, AccessSettings::Swell(kShowAmplitude, kShowPeriod));
}

void GModeUI::Hide() {
    auto& o = gameObject();
    // Comes before the scale reset below, which a swell still running would overwrite.
    o.engine().tweens().kill(swell_);
    o.setActive(false);
    o.transform.localScale = {1, 1, 1};
}

void GModeUI::CloseBtn() { Hide(); }
