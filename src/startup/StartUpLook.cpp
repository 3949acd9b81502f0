#include "src/startup/StartUpLook.h"

#include "engine/tween/Tweens.h"
#include "src/player/StoredKeys.h"

void StartUpLook::start() {
    const size_t n = pieces.size();
    const float each = n ? kSeconds / float(n) : kSeconds;
    // The game reads the calm-screen switch later (and logs a bad value then); the pieces land
    // before that, so they look at it here: with it on they come to rest without going past.
    const bool calm = StoredKeys::ReadInt(StoredKeys::KEY_ReduceMotion, 0) == 1;
    for (size_t i = 0; i < n; ++i) {
        auto* r = pieces[i].get();
        if (!r) continue;
        auto& piece = r->gameObject();
        piece.transform.localScale = {0, 0, 1};
        eng::TweenOptions in;
        in.delay = each * float(i);
        in.ease = calm ? eng::EaseType::OutQuad : eng::EaseType::OutBack;
        eng::scaleTo(piece, {1, 1, 1}, each, in);
    }
    eng::TweenOptions turn;
    turn.ease = eng::EaseType::Linear;
    eng::rotateTo(gameObject(), transform().localRotation - 360, kSeconds, turn);
    if (auto* t = title.get()) {
        t->color.a = 0;
        eng::fadeTo<&eng::Text::color>(*t, 1, kSeconds * 0.5f);
    }
}
