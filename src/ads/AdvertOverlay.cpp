#include "src/ads/AdvertOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/ScriptedAdScreen.h"
#include "engine/platform/Services.h"
#include "engine/ui/Text.h"

const eng::CallTable* AdvertOverlay::calls() const {
    static const eng::CallTable table{
        eng::call<&AdvertOverlay::Close>("Close"),
    };
    return &table;
}

void AdvertOverlay::awake() {
    instance = this;
    // The hook is not taken back in onDestroy, so it holds a Ref and tests it on every call
    // instead of keeping a bare pointer.
    gameObject().engine().addFrameHook([self = eng::Ref<AdvertOverlay>(this)](double) {
        if (AdvertOverlay* o = self.get()) o->TakeKeys();
    });
}

void AdvertOverlay::onDestroy() {
    // A newer overlay may already have put itself here in awake; the older one must not clear it.
    if (instance == this) instance = nullptr;
}

void AdvertOverlay::update() { Sync(); }

eng::ScriptedAdScreen* AdvertOverlay::AdScreen() { return eng::engine().services().standIns().adScreen; }

bool AdvertOverlay::Shown() const {
    eng::GameObject* s = screen.get();
    return s && s->activeInHierarchy();
}

void AdvertOverlay::TakeKeys() {
    eng::ScriptedAdScreen* ad = AdScreen();
    if (!ad || !ad->busy()) {
        Sync();  // an advert that ran out this frame takes its overlay with it
        return;
    }
    eng::Input& in = gameObject().engine().inputState();
    if (in.keyPress) {
        // Clearing the flags in the shared input state hides the press from whatever reads it
        // later. A pointer press without a key stays, as the close button needs it.
        in.keyPress = false;
        in.pointerDown = false;
    }
    if (in.backKey) {
        in.backKey = false;
        Close();
    }
}

void AdvertOverlay::Close() {
    if (eng::ScriptedAdScreen* ad = AdScreen()) ad->close();
    Sync();
}

void AdvertOverlay::ForgetShown() {
    if (hasAdvert_) return;
    if (eng::Text* t = title.get()) t->text.clear();
    if (eng::Text* c = countdown.get()) c->text.clear();
    secondsShown_ = -1;
}

void AdvertOverlay::Sync() {
    eng::GameObject* s = screen.get();
    eng::ScriptedAdScreen* ad = AdScreen();
    auto now = ad ? ad->current() : std::nullopt;
    if (!now) {
        hasAdvert_ = false;
        if (s && s->activeSelf()) s->setActive(false);
        return;
    }
    eng::Engine& e = gameObject().engine();
    bool rewarded = now->kind == eng::AdKind::Rewarded;
    // The count tells two adverts in a row apart even when network and kind are the same, so the
    // second restarts the clock.
    std::size_t advert = ad->shown().size();
    if (!hasAdvert_ || advert != advert_) {
        hasAdvert_ = true;
        advert_ = advert;
        startedAt_ = e.unscaledTime();
        secondsShown_ = -1;
        if (eng::Text* t = title.get())
            t->text = std::string(rewarded ? "Rewarded video from " : "Advert from ") +
                      std::string(eng::adNetworkName(now->network));
        // Stays up only when advertLength is 0; otherwise the countdown below replaces it in this
        // same call, as -1 never equals a remaining second.
        if (eng::Text* c = countdown.get()) c->text = rewarded ? "Watch to the end for your reward" : "";
    }
    if (advertLength > 0) {
        // Rounds up: of 5 seconds, 4.8 left shows 5. The 1e-9 absorbs rounding noise, so
        // 4.0000000001 left shows 4, not 5.
        int left = int(std::ceil(double(advertLength) - (e.unscaledTime() - startedAt_) - 1e-9));
        if (left < 0) left = 0;
        if (left != secondsShown_) {
            secondsShown_ = left;
            if (eng::Text* c = countdown.get()) c->text = (rewarded ? "Reward in " : "Closes in ") + std::to_string(left);
        }
    }
    if (s && !s->activeSelf()) s->setActive(true);
}
