#include "src/ui/TutorialOverlayLayout.h"

#include "src/ui/MenuKit.h"
#include "src/ui/UIController.h"

void TutorialOverlayLayout::Build(UIController&, eng::GameObject&) {
    // Nothing yet: the tutorial's overlay is built here when it comes.
}
