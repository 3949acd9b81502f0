/*
 * Shows a signed number as text, rewriting it only when it changes, and switches its object on and
 * off with shown_ as the guard.
 */
#include "src/track/PaceMark.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void PaceMark::awake() {
    instance = this;
    text_ = gameObject().getComponent<eng::Text>();
    gameObject().setActive(false);
}

void PaceMark::onDestroy() {
    if (instance == this) instance = nullptr;
}

void PaceMark::Show(int pace) {
    if (shown_ && pace == pace_) return;
    if (!shown_) gameObject().setActive(true);
    shown_ = true;
    pace_ = pace;
    if (!text_) return;
    char buf[16];
    Format(pace, buf, sizeof buf);
    text_->text = buf;  // short: no allocation
}

void PaceMark::Hide() {
    if (!shown_) return;
    shown_ = false;
    gameObject().setActive(false);
}

void PaceMark::Format(int pace, char* out, int size) {
    if (pace == 0) std::snprintf(out, size_t(size), "\u00b10");
    else std::snprintf(out, size_t(size), "%+d", pace);
}
