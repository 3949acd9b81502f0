/*
 * Counts taps and then ring passes up to a target, showing the count as text. UpdateTutorial takes
 * each event: which counter it raises depends on tut_Step, and at the target it calls
 * UpdateTutStep, which opens the next step or clears up and ends the tutorial. In a step other
 * than 0 or 1 it counts nothing.
 */
#include "src/tutorial/TutorialController.h"

#include "engine/tween/Tweens.h"
#include "src/play/PlayServices.h"

const eng::CallTable* TutorialController::calls() const {
    static const eng::CallTable table{
        eng::call<&TutorialController::StartTutorial>("StartTutorial"),
        eng::call<&TutorialController::UpdateTutorial>("UpdateTutorial"),
        eng::call<&TutorialController::UpdateTutStep>("UpdateTutStep"),
        eng::call<&TutorialController::ClearTutorial>("ClearTutorial"),
        eng::call<&TutorialController::PlayTextEffect>("PlayTextEffect"),
    };
    return &table;
}

void TutorialController::StartTutorial() {
    tut_Step = 0;
    // With both prefixes empty the text is the bare count, such as "0/5".
    tapsBaseString.clear();
    tutScoreBaseString.clear();
    tutText.setText(tapsBaseString + std::to_string(tutorialTaps) + "/" + std::to_string(MAX_TUTORIAL_TAPS));
    tut1Holder.setActive(true);
    PlayTextEffect();
}

void TutorialController::UpdateTutorial() {
    if (tut_Step == 0) {
        tutorialTaps += 1;
        tutText.setText(tapsBaseString + std::to_string(tutorialTaps) + "/" + std::to_string(MAX_TUTORIAL_TAPS));
        if (auto* arrow = tutArrow.object.get()) arrow->transform.localScale.x = -arrow->transform.localScale.x;
        PlayTextEffect();
        // The fifth tap writes "5/5", but UpdateTutStep replaces it in the same call with the ring
        // count.
        if (tutorialTaps >= MAX_TUTORIAL_TAPS) UpdateTutStep();
    } else if (tut_Step == 1) {
        tutorialScore += 1;
        play::PlayEffect("scoreSound", 0.8f);
        tutText.setText(tutScoreBaseString + std::to_string(tutorialScore) + "/" + std::to_string(MAX_TUTORIAL_SCORE));
        PlayTextEffect();
        if (tutorialScore >= MAX_TUTORIAL_SCORE) UpdateTutStep();
    }
}

void TutorialController::UpdateTutStep() {
    const int leaving = tut_Step;
    tut_Step += 1;
    if (leaving == 0) {
        tutText.setText(tutScoreBaseString + std::to_string(tutorialScore) + "/" + std::to_string(MAX_TUTORIAL_SCORE));
        PlayTextEffect();
        tut1Holder.setActive(false);
    } else if (leaving == 1) {
        ClearTutorial();
        play::EndTutorial();
    }
}

void TutorialController::ClearTutorial() {
    tut_Step = 0;
    tutorialTaps = 0;
    tutorialScore = 0;
    tutText.setActive(false);
}

void TutorialController::PlayTextEffect() {
    if (auto* o = tutText.object.get()) {
        // An effect may still be running from the last call; stopping it and restoring the scale
        // keeps the new shake from starting on a stretched text.
        eng::killTweens(*o);
        o->transform.localScale = {1, 1, 1};
        tutText.ShakeScale(0.5f, 0.3f, true);
    }
    if (auto* hand = tut1Hand.object.get()) {
        eng::shakeScale(*hand, 0.2f, {0.1f, 0.1f, 0.1f}, 10, 90, true);
        // The hand rests at a scale of 0.8, set again when its 0.2 s shake ends; the reference is
        // checked because the hand may be gone by then.
        eng::delayedCall(eng::tweenTarget(*hand), 0.2f, [ref = tut1Hand.object] {
            if (auto* h = ref.get()) h->transform.localScale = {0.8f, 0.8f, 1};
        });
    }
}
