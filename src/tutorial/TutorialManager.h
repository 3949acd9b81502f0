#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/uikit/UIWidget.h"

class GameController;
class LevelController0;

// The first-launch tutorial, run as one timed sequence ("TutorialModeE") over the classic mode:
// six taps that teach the reversing arrow, each answered by a message and a word of praise; then
// two rings, a halt that explains the goal until "Got it", and play until two tutorial points.
// Success stores "keyIsFirstTimeLaunch" 1 and the run goes on as an ordinary classic run.
//
// With the classic mode controller: the tutorial writes `maxColorsInRing`, `gameEnd` and the
// ball's `degreesPerSecond` before its first ring and calls SpawnRing, PauseRingMovement,
// ResumeRingMovement, TutorialRingSpawning, GameStart and UpdateCurrentRingAfterTutorialSuccessfull;
// while GameController::IS_TUTORIAL_MODE holds, the mode forgives mismatches and counts matches
// into PlayerData::SCORE_FOR_TUTORIAL.
//
// To the game controller the tutorial is a run (state Playing, no play counted): losing focus or
// the back key pauses it, and the pause's way out hands back to AfterResume, which puts back the
// tutorial's own holds on input, ball and rings.
class TutorialManager : public eng::ComponentOf<TutorialManager> {
public:
    static constexpr std::string_view kTapMessage = "Tap To Change the arrow's Direction";
    static constexpr std::string_view kMoreTapsMessage = "Nice, Tap a few more times to get the hang of it";
    static constexpr std::string_view kOneMoreMessage = "Just one more tap to go";
    static constexpr std::string_view kReadyMessage = "Great, You are ready to go";
    static constexpr std::string_view kGoalMessage = "Now,\nKeep changing direction till the arrow bumps into the same color";
    static constexpr std::string_view kPraise[5] = {"Nice", "Well Done", "Good", "Awesome", "Great"};

    // Where the flow stands, for the holds a pause must put back and for the state dump.
    enum class Phase { Idle, Intro, Taps, Rings, Halted, Playing, Done };

    eng::Ref<GameController> _gameController;
    UIWidget _messageText;
    std::string myMessage;
    UIWidget tutSkipBtn;
    UIWidget _appraisalText;
    std::string appraisalString;
    eng::ObjectRef levelController;
    bool firstTap = false;
    bool secondTap = false;
    bool thirdTap = false;
    bool fourthTap = false;
    bool fifthTap = false;
    bool sixthTap = false;
    bool GotIt = false;
    UIWidget gotItBtn;  // its object carries an animator, enabled once the button has shaken in
    eng::Ref<LevelController0> lvl;
    bool canSkip = false;
    bool success = false;
    // What `_messageText` shows: its message in lines that fit the screen.
    UIWidget _messageLines;
    UIWidget _messageBackdrop;  // sized to the lines; gone with an empty message
    // The right/wrong demonstration, up while the goal is explained.
    UIWidget demo;
    // Short enough that the longest line keeps a margin on the narrowest screen.
    static constexpr size_t kMessageLineLength = 22;

    const char* typeName() const override { return "TutorialManager"; }
    const eng::CallTable* calls() const override;
    void update() override;

    void StartTutorial();
    eng::Sequence TutorialModeE();
    const std::string& MyMessage() const { return myMessage; }
    void MyMessage(std::string_view value);
    const std::string& AppraisalString() const { return appraisalString; }
    void AppraisalString(std::string_view value);
    void GotItButton();
    void TutorialSkipButtonMethod();
    void TutorialSuccessfull();
    void TutorialFailed();
    void TutorialReset();
    // After the pause of a tutorial run ends: the halt or the silent start hold again.
    void AfterResume();

    Phase phase() const { return phase_; }
    static const char* PhaseName(Phase p);
    // Taps counted so far (0 to 6).
    int Taps() const;

private:
    // Sets the text and shakes its scale, back to 1 when the shake ends.
    static void Show(const UIWidget& text, std::string_view value);
    Phase phase_ = Phase::Idle;
    double gotItDue_ = 0;  // game time at which "Got it" comes
};
