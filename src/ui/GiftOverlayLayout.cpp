#include "src/ui/GiftOverlayLayout.h"

#include "src/rewards/GiftsController.h"
#include "src/uikit/MenuKit.h"

using namespace menukit;

void GiftOverlayLayout::Build(GiftsController& gift, GameObject& button) {
    // The button's icon is the gift picture; it goes by the field's name.
    if (auto* icon = button.findChild("Icon")) {
        icon->name = "giftImage";
        gift.giftImage.Bind(*icon);
    }
    auto& time = widgets::fill(button, "timeText", 6);
    // Two lines in the disc, in the gift's orange: large enough to read at a glance.
    widgets::label(time, "05\n00", 24, kOrange);
    time.setActive(false);
    gift.timeText.Bind(time);
}
