/*
 * Runs the guided first game as one long sequence, TutorialModeE, which waits on member flags that
 * other methods raise. update turns presses into the six tap flags, GotItButton sets GotIt, and
 * the skip button sets canSkip and all the others, so that the waits fall through. phase_ records
 * how far the sequence is; update uses it to ignore presses outside a tutorial, and AfterResume to
 * restore the halts. The sequence ends in TutorialSuccessfull, while TutorialFailed reloads the
 * main scene unless success is already set.
 */
#include "src/tutorial/TutorialManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "src/modes/LevelController0.h"
#include "src/play/PlayServices.h"
#include "src/player/PlayerData.h"
#include "src/player/StoredKeys.h"
#include "src/services/AchievementController.h"
#include "src/uikit/TextFormat.h"

namespace {
constexpr float kIntroSeconds = 2.0f;
constexpr float kPraiseSeconds = 0.2f;
constexpr float kSecondRingSeconds = 1.7f;
constexpr float kGotItSeconds = 2.6f;
constexpr float kTutorialBallSpeed = -3.0f;
constexpr int kMainSceneIndex = 1;
}  // namespace

const eng::CallTable* TutorialManager::calls() const {
    static const eng::CallTable table{
        eng::call<&TutorialManager::StartTutorial>("StartTutorial"),
        eng::call<&TutorialManager::TutorialModeE>("TutorialModeE"),
        eng::call<&TutorialManager::GotItButton>("GotItButton"),
        eng::call<&TutorialManager::TutorialSkipButtonMethod>("TutorialSkipButtonMethod"),
        eng::call<&TutorialManager::TutorialSuccessfull>("TutorialSuccessfull"),
        eng::call<&TutorialManager::TutorialFailed>("TutorialFailed"),
        eng::call<&TutorialManager::TutorialReset>("TutorialReset"),
    };
    return &table;
}

const char* TutorialManager::PhaseName(Phase p) {
    switch (p) {
        case Phase::Idle:
            return "Idle";
        case Phase::Intro:
            return "Intro";
        case Phase::Taps:
            return "Taps";
        case Phase::Rings:
            return "Rings";
        case Phase::Halted:
            return "Halted";
        case Phase::Playing:
            return "Playing";
        case Phase::Done:
            return "Done";
    }
    return "Idle";
}

int TutorialManager::Taps() const {
    // update raises the flags in order, so the sum is the number of presses counted, 6 at the
    // most; a skip raises them all and also gives 6.
    return int(firstTap) + int(secondTap) + int(thirdTap) + int(fourthTap) + int(fifthTap) + int(sixthTap);
}

void TutorialManager::update() {
    // The message's card takes the other end of the look's ink, so the lines stay readable when
    // the day and night looks swap the text's colour.
    if (_messageBackdrop.shown() && _messageLines.label) {
        eng::Color ink = _messageLines.label->color;
        // The weighted sum is the ink's brightness from 0 to 1: pure green, 0.7152, counts as
        // light and gets the dark card; pure red, 0.2126, gets the light one.
        bool lightInk = ink.r * 0.2126f + ink.g * 0.7152f + ink.b * 0.0722f > 0.5f;
        eng::Color card = lightInk ? eng::Color{0.11f, 0.12f, 0.16f, 0.94f} : eng::Color{0.98f, 0.98f, 0.99f, 0.94f};
        if (_messageBackdrop.color() != card) _messageBackdrop.setColor(card);
    }
    // One flag per press; the same press reverses the ball, which reads the pointer itself.
    // Outside a tutorial the presses are a run's, not the tutorial's.
    if (phase_ == Phase::Idle || phase_ == Phase::Done) return;
    if (!play::CanTakeInput() || !gameObject().engine().input().pointerDown) return;
    // Raises the first flag still down and stops, so one press cannot pass two steps; from the
    // seventh press on nothing changes.
    for (bool* tap : {&firstTap, &secondTap, &thirdTap, &fourthTap, &fifthTap, &sixthTap}) {
        if (!*tap) {
            *tap = true;
            return;
        }
    }
}

void TutorialManager::StartTutorial() {
    // The tutorial loads the classic mode itself.
    play::LoadGameMode(0);
    startSequence("TutorialModeE");
}

void TutorialManager::Show(const UIWidget& text, std::string_view value) {
    text.setText(value);
    eng::GameObject* o = text.object.get();
    if (!o) return;
    eng::killTweens(*o);
    o->transform.localScale = {1, 1, 1};
    text.ShakeScale(0.5f, 0.3f, true);
}

void TutorialManager::MyMessage(std::string_view value) {
    myMessage.assign(value);
    Show(_messageText, value);
    std::string lines = TextFormat::WrapLines(value, kMessageLineLength);
    _messageLines.setText(lines);
    // The card fits the lines: about 19 units a character and 40 a line at this size.
    size_t longest = 0, count = 0, run = 0;
    // The added newline closes the last line, so it is measured and counted like the others.
    for (char c : lines + "\n") {
        if (c == '\n') {
            longest = std::max(longest, run);
            run = 0;
            ++count;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are left out, so a
            // two-byte letter counts once.
            ++run;
        }
    }
    _messageBackdrop.setActive(!value.empty());
    // Two lines, the longer of 20 characters, give 428 by 106. At 26 characters the width would be
    // 542 and is held at 540.
    if (eng::GameObject* b = _messageBackdrop.object.get())
        if (auto* rect = b->getComponent<eng::RectTransform>())
            rect->sizeDelta = {std::min(540.0f, 19.0f * float(longest) + 48.0f), 40.0f * float(count) + 26.0f};
}

void TutorialManager::AppraisalString(std::string_view value) {
    appraisalString.assign(value);
    Show(_appraisalText, value);
}

eng::Sequence TutorialManager::TutorialModeE() {
    eng::Engine& e = gameObject().engine();
    if (play::IsTutorialStartUsingBtn()) tutSkipBtn.setActive(true);
    play::SetTutorialMode(true);
    // update counts a press only while input is allowed, so taps during the intro do not use up
    // the flags.
    play::SetCanTakeInput(false);
    if (PlayerData::instance) PlayerData::instance->SCORE_FOR_TUTORIAL = 0;
    // A run to the game controller, so that leaving the app or the back key pauses it.
    play::TutorialRunStarted();
    phase_ = Phase::Intro;
    co_await eng::WaitSeconds{kIntroSeconds};

    MyMessage(kTapMessage);
    play::SetCanTakeInput(true);
    phase_ = Phase::Taps;
    // Each wait tests a flag and not an event, so a press that came early is not lost, and a skip,
    // which raises all six, runs straight through the taps part.
    co_await eng::WaitUntil{[this] { return firstTap; }};
    MyMessage(kMoreTapsMessage);
    co_await eng::WaitUntil{[this] { return secondTap; }};
    AppraisalString(kPraise[0]);
    co_await eng::WaitUntil{[this] { return thirdTap; }};
    AppraisalString(kPraise[1]);
    co_await eng::WaitUntil{[this] { return fourthTap; }};
    AppraisalString(kPraise[2]);
    co_await eng::WaitUntil{[this] { return fifthTap; }};
    AppraisalString(kPraise[3]);
    MyMessage(kOneMoreMessage);
    co_await eng::WaitUntil{[this] { return sixthTap; }};
    AppraisalString(kPraise[4]);
    MyMessage(kReadyMessage);
    // Leaves the last praise on screen for a moment before it is cleared; a skip does not wait.
    if (!canSkip) co_await eng::WaitSeconds{kPraiseSeconds};
    AppraisalString("");

    // The level belongs to the mode StartTutorial asked for and may not exist yet, so it is looked
    // for once a frame.
    eng::GameObject* found = nullptr;
    while (!(found = e.find("LevelController"))) co_await eng::NextFrame{};
    levelController = found;
    lvl = found->getComponent<LevelController0>();

    if (!canSkip) {
        phase_ = Phase::Rings;
        if (auto* l = lvl.get()) {
            l->maxColorsInRing = 3;
            if (auto* ball = l->_character0.get()) ball->degreesPerSecond = kTutorialBallSpeed;
            l->gameEnd = false;
            l->SpawnRing();
        }
        co_await eng::WaitSeconds{kSecondRingSeconds};
        if (auto* l = lvl.get()) {
            l->gameEnd = false;
            l->SpawnRing();
        }
    }

    MyMessage(kGoalMessage);
    // Ball, input and rings stop together while the goal is read; the lines after the GotIt wait
    // undo all three. AfterResume repeats this halt, so keep the two alike.
    play::SetBallMoving(false);
    play::SetCanTakeInput(false);
    if (auto* l = lvl.get()) l->PauseRingMovement();
    phase_ = Phase::Halted;
    if (!canSkip) demo.setActive(true);

    if (!canSkip) {
        // A skip ends the wait at once, and the button must not come back over the run.
        gotItDue_ = e.time() + kGotItSeconds;
        // The small tolerance lets a frame whose time falls short of the due moment by rounding
        // alone still count.
        co_await eng::WaitUntil{[this] { return canSkip || gameObject().engine().time() >= gotItDue_ - 1e-6; }};
        if (!canSkip) gotItBtn.setActive(true);
    }
    if (auto* button = gotItBtn.object.get()) {
        eng::killTweens(*button);
        button->transform.localScale = {1, 1, 1};
        eng::shakeScale(*button, 0.5f, {0.3f, 0.3f, 0.3f}, 10, 90, true);
        // When the shake ends the button starts its own pulse.
        eng::delayedCall(eng::tweenTarget(*button), 0.5f, [self = eng::Ref<TutorialManager>(this)] {
            auto* t = self.get();
            if (!t) return;
            if (auto* o = t->_appraisalText.object.get()) o->transform.localScale = {1, 1, 1};
            if (auto* b = t->gotItBtn.object.get())
                if (auto* anim = b->getComponent<eng::Animator>()) anim->setEnabled(true);
        });
    }
    co_await eng::WaitUntil{[this] { return GotIt; }};
    demo.setActive(false);

    play::SetCanTakeInput(true);
    play::SetBallMoving(true);
    if (auto* l = lvl.get()) l->ResumeRingMovement();
    phase_ = Phase::Playing;

    // A skip made before this point goes straight to the normal game, without the tutorial rings.
    if (canSkip) {
        if (auto* l = lvl.get()) l->GameStart();
        TutorialSuccessfull();
        co_return;
    }
    if (auto* l = lvl.get()) l->TutorialRingSpawning();
    // The score was set to 0 at the start, so this waits for a second point. A skip during these
    // rings ends the wait too; without PlayerData only a skip does.
    co_await eng::WaitUntil{[this] { return canSkip || (PlayerData::instance && PlayerData::instance->SCORE_FOR_TUTORIAL > 1); }};
    if (auto* l = lvl.get()) l->UpdateCurrentRingAfterTutorialSuccessfull();
    TutorialSuccessfull();
}

void TutorialManager::GotItButton() {
    gotItBtn.setActive(false);
    GotIt = true;
}

void TutorialManager::TutorialSkipButtonMethod() {
    // canSkip makes the sequence leave out its optional parts, while GotIt and the tap flags
    // release the waits that test them.
    canSkip = true;
    if (auto* o = _messageText.object.get()) o->setActive(false);
    if (auto* o = _appraisalText.object.get()) o->setActive(false);
    tutSkipBtn.setActive(false);
    GotIt = true;
    firstTap = secondTap = thirdTap = fourthTap = fifthTap = sixthTap = true;
    gotItBtn.setActive(false);
    // The reference is empty until the sequence has found the level; before that no message is
    // sent.
    if (auto* o = levelController.get()) o->sendMessage("UpdateCurrentRingAfterTutorialSuccessfull");
}

void TutorialManager::TutorialSuccessfull() {
    tutSkipBtn.setActive(false);
    MyMessage("");
    appraisalString.clear();
    // From here on TutorialFailed returns early, so a late failure cannot restart a finished
    // tutorial.
    success = true;
    phase_ = Phase::Done;
    StoredKeys::Write(StoredKeys::keyIsFirstTimeLaunch, 1);
    play::SetTutorialMode(false);
    play::EndTutorial();
    // Reported at the moment it is earned; a player signed out now gets it at the next sign-in.
    if (AchievementController::_instance) AchievementController::_instance->ToturialCompletedAchievement();
}

void TutorialManager::TutorialFailed() {
    eng::log().info("Tut Failed");
    if (success) return;
    MyMessage("");
    eng::log().info("Tutorial Failed Inside");
    TutorialReset();
}

void TutorialManager::TutorialReset() {
    play::PlayEffect("tapSound", 0.8f);
    // TutorialModeE asks for this choice before it shows the skip button, so a retry after a
    // failure offers it.
    play::SetTutorialStartUsingBtn(true);
    if (auto* b = play::CharUnlockButton()) b->setActive(false);
    StoredKeys::Write(StoredKeys::keyIsFirstTimeLaunch, 0);
    gameObject().engine().scenes().load(kMainSceneIndex, eng::LoadMode::Single);
}

// Puts back what the current phase had stopped, in case resuming has released it: input alone in
// the intro; input, ball and rings in the halt. The other phases hold nothing back.
void TutorialManager::AfterResume() {
    switch (phase_) {
        case Phase::Intro:
            play::SetCanTakeInput(false);
            break;
        case Phase::Halted:
            play::SetCanTakeInput(false);
            play::SetBallMoving(false);
            if (auto* l = lvl.get()) l->PauseRingMovement();
            break;
        default:
            break;
    }
}
