#include "src/ui/GiftOverlayLayout.h"

#include "src/ui/MenuKit.h"
#include "src/ui/UIController.h"

void GiftOverlayLayout::Build(UIController&, eng::GameObject&) {
    // Nothing yet: the gift's overlay is built here when it comes.
}
