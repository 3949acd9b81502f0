/*
 * Shows a mode's rule on a card and remembers in StoredKeys which cards were seen. Show fills the
 * card and notes the mode and whether a run waits; the card then leaves through Dismiss, which
 * marks it seen and may start the run, or through Close, which does neither. A frame hook turns a
 * press into Dismiss.
 */
#include "src/ui/RuleCard.h"

#include "engine/core/CallTable.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "src/play/ModeCatalog.h"
#include "src/play/PlayServices.h"
#include "src/player/StoredKeys.h"
#include "src/ui/UIController.h"
#include "src/uikit/TextFormat.h"

const eng::CallTable* RuleCard::calls() const {
    static const eng::CallTable table{eng::call<&RuleCard::Dismiss>("Dismiss")};
    return &table;
}

void RuleCard::awake() {
    instance = this;
    auto self = eng::Ref<RuleCard>(this);
    // The hook can outlive the component, so it holds a Ref and does nothing once that is empty.
    gameObject().engine().addFrameHook([self](double) {
        if (RuleCard* r = self.get()) r->TakePress();
    });
}

void RuleCard::TakePress() {
    // Step 1 of the frame: a press while the card is up is the card's alone, so the ball (which
    // turns on any press) does not also turn, and its release goes with it.
    eng::Input& in = gameObject().engine().inputState();
    // The release comes in a later frame, when the card is already hidden, so this test stands
    // before the Shown one.
    if (swallowRelease_ && in.pointerUp) {
        in.pointerUp = false;
        in.pointerHeld = false;
        swallowRelease_ = false;
    }
    if (!Shown() || !in.pointerDown) return;
    in.pointerDown = false;
    in.pointerHeld = false;
    in.keyPress = false;
    swallowRelease_ = true;
    Dismiss();
}

void RuleCard::onDestroy() {
    if (instance == this) instance = nullptr;
}

std::string RuleCard::RuleOf(int mode) {
    if (!ModeCatalog::IsMode(mode)) return {};
    const char* rule = ModeCatalog::Row(mode).rule;
    return rule ? rule : "";
}

std::string RuleCard::SeenKey(int mode) {
    const char* name = ModeCatalog::IsMode(mode) ? ModeCatalog::Row(mode).recordName : nullptr;
    // Without a record name the number stands in: mode 2 gives the prefix followed by 2.
    return std::string(StoredKeys::RuleCardSeenPrefix) + (name ? name : std::to_string(mode));
}

bool RuleCard::Due(int mode) { return !RuleOf(mode).empty() && StoredKeys::ReadInt(SeenKey(mode)) == 0; }

void RuleCard::Show(int mode, bool startRun) {
    std::string rule = RuleOf(mode);
    eng::GameObject* c = card.get();
    if (rule.empty() || !c) return;
    mode_ = mode;
    startRun_ = startRun;
    if (eng::Text* t = title.get()) t->text = ModeCatalog::Row(mode).title;
    if (eng::Text* t = line.get()) t->text = TextFormat::WrapLines(rule, kLineLength);
    c->setActive(true);
    if (auto* ui = UIController::_instance) ui->tts.setActive(false);
}

void RuleCard::Dismiss() {
    eng::GameObject* c = card.get();
    // A second call for the same tap ends here, so the run is requested once.
    if (!c || !c->activeSelf()) return;
    c->setActive(false);
    if (mode_ >= 0) StoredKeys::Write(SeenKey(mode_), 1);
    const bool start = startRun_;
    startRun_ = false;
    // If the chosen mode changed while the card was up, its run is not started and the menu's tts
    // comes back instead.
    if (start && play::HasGameController() && play::CurrentMode() == mode_) {
        play::RequestRunStart();
        return;
    }
    if (auto* ui = UIController::_instance; ui && ui->canStartGame) ui->tts.setActive(true);
}

void RuleCard::Close() {
    eng::GameObject* c = card.get();
    if (!c || !c->activeSelf()) return;
    c->setActive(false);
    startRun_ = false;
    if (auto* ui = UIController::_instance; ui && ui->canStartGame) ui->tts.setActive(true);
}

bool RuleCard::Shown() const {
    // Unlike the activeSelf tests above, this is also false under a hidden parent, so TakePress
    // then leaves presses alone.
    const eng::GameObject* c = card.get();
    return c && c->activeInHierarchy();
}
