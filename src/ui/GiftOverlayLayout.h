#pragma once

namespace eng {
class GameObject;
}  // namespace eng
class GiftsController;

// The gift button's two faces: its icon is the gift picture (`giftImage`), and a two-line
// "MM" over "SS" countdown (`timeText`) takes its place while the gift waits. What a collected
// gift says goes through the prompt panel.
class GiftOverlayLayout {
public:
    static void Build(GiftsController& gift, eng::GameObject& button);
};
