#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

// The one-line card of a mode's rule, in the game's voice. A mode whose catalogue row has a rule
// opens its first run with it: the run waits under the card, a tap anywhere takes the card away
// and starts the run (the tap is the card's, so it does not also turn the ball), and the mode's
// stored "seen" mark keeps it from coming again. HOW TO PLAY on the modes panel shows the chosen
// mode's card any time; dismissing that one starts nothing.
class RuleCard : public eng::ComponentOf<RuleCard> {
public:
    static inline RuleCard* instance = nullptr;
    // Characters per line of the rule on the card.
    static constexpr int kLineLength = 26;

    // Scene references, set by the layout.
    eng::ObjectRef card;  // the full-screen button with the card on it
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> line;

    const char* typeName() const override { return "RuleCard"; }
    const eng::CallTable* calls() const override;
    void awake() override;
    void onDestroy() override;

    // True when `mode` has a rule and its card has not been seen.
    static bool Due(int mode);
    // The rule of `mode`; empty: none (the classic lesson teaches classic).
    static std::string RuleOf(int mode);
    // "RuleCardSeen_" and the mode's record name.
    static std::string SeenKey(int mode);

    // Shows the card of `mode`; with `startRun` the run starts when it is dismissed.
    void Show(int mode, bool startRun);
    // The card's button: takes the card away, marks it seen and starts the waiting run.
    void Dismiss();
    // The back key: takes the card away without starting the run (it comes again next time).
    void Close();
    bool Shown() const;

private:
    void TakePress();

    bool swallowRelease_ = false;
    int mode_ = -1;
    bool startRun_ = false;
};
