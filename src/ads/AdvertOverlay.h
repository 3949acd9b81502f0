#pragma once
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class ScriptedAdScreen;
class Text;
}  // namespace eng

// The desktop's advert: while the stand-in ad screen has an advert on, a full-screen overlay
// above the whole interface shows it with a countdown and a close button. It takes every press,
// so nothing reaches the game below; Space and Enter (which press where no widget is) are
// swallowed too, and the back key closes the advert as the close button does. Closing a
// rewarded video before its end skips it, and it pays nothing.
class AdvertOverlay : public eng::ComponentOf<AdvertOverlay> {
public:
    static inline AdvertOverlay* instance = nullptr;

    // Seconds an advert stays on screen before it ends by itself; 0: until it is ended.
    float advertLength = 0;
    // Scene references: the overlay's content (shown with an advert) and its texts.
    eng::ObjectRef screen;
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> countdown;

    const char* typeName() const override { return "AdvertOverlay"; }
    const eng::CallTable* calls() const override;
    void awake() override;
    void onDestroy() override;
    void update() override;

    // Shows or hides the overlay as the ad screen stands now, and writes its texts.
    void Sync();
    // With no advert up, the texts of the last one go (a run's start: as on a launch).
    void ForgetShown();
    // The close button: ends the advert on screen early.
    void Close();
    bool Shown() const;

private:
    static eng::ScriptedAdScreen* AdScreen();
    // Step 1 of the frame, after the input is read: keys belong to the advert while it shows.
    void TakeKeys();

    std::size_t advert_ = 0;  // which advert the texts are of (count of adverts shown so far)
    bool hasAdvert_ = false;
    double startedAt_ = 0;
    int secondsShown_ = -1;
};
