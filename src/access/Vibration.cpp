/*
 * Picks one of two buzz lengths, or stays silent while off.
 */
#include "src/access/Vibration.h"

#include "engine/core/Engine.h"
#include "engine/platform/Services.h"

void Vibration::Death(eng::Engine& e, bool newBest) {
    if (!on) return;
    e.services().vibrate(newBest ? kNewBestMs : kDeathMs);
}
