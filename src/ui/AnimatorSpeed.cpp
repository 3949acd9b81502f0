/*
 * Sets the animator's speed once, in start; an empty reference is skipped.
 */
#include "src/ui/AnimatorSpeed.h"

#include "engine/ui/Animator.h"

void AnimatorSpeed::start() {
    if (auto* a = anim.get()) a->speed = 1;
}
