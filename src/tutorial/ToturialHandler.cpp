/*
 * Alternates two animators in an endless coroutine that onEnable starts and onDisable stops.
 */
#include "src/tutorial/ToturialHandler.h"

#include "engine/core/GameObject.h"

namespace {
void Run(const eng::Ref<eng::Animator>& a, bool on) {
    auto* anim = a.get();
    if (!anim) return;
    anim->speed = on ? 1.0f : 0.0f;
    anim->gameObject().setActive(on);
}
}  // namespace

void ToturialHandler::onEnable() {
    // Both go off first, so a cycle cut short by onDisable shows nothing stale, and each enable
    // begins again with the right contact.
    Run(RightAnimator, false);
    Run(WrongAnimator, false);
    startSequence(Loop());
}

void ToturialHandler::onDisable() { stopAllSequences(); }

eng::Sequence ToturialHandler::Loop() {
    for (;;) {
        Run(RightAnimator, true);
        co_await eng::WaitSeconds{kRightSeconds};
        Run(RightAnimator, false);
        Run(WrongAnimator, true);
        co_await eng::WaitSeconds{kWrongSeconds};
        Run(RightAnimator, false);
        Run(WrongAnimator, false);
    }
}
