#pragma once
#include "engine/audio/AudioClip.h"

// The short effects, each named after the field of the audio controller that holds it.
namespace sounds {

eng::AudioClip makeTapSound();
eng::AudioClip makeScoreSound();
eng::AudioClip makePurchaseSound();
eng::AudioClip makeDeathSound();
eng::AudioClip makeRewindSound();
eng::AudioClip makeScrollSound();
eng::AudioClip makeMultiplierSound();
eng::AudioClip makeMultiplierMovementSound();
eng::AudioClip makeTutWrong();

}  // namespace sounds
