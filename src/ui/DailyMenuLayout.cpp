#include "src/ui/DailyMenuLayout.h"

#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuild.h"
#include "src/daily/DailyRun.h"
#include "src/uikit/MenuKit.h"

using namespace menukit;

void DailyMenuLayout::Build(DailyRun& daily, eng::GameObject& menu) {
    // Between the PLAY button and the tap hint, and under the coins: clear of everything.
    auto& day = widgets::node(menu, "dailyText", kCentre, {0, -124}, {460, 36});
    // Wide, under PLAY where the back key's line also shows.
    Wide(day, kBottom, {0, 100}, true);
    auto& dayLabel = widgets::label(day, "", 26, kOrangeInk);
    Rim(dayLabel, 3);
    daily.menuLine = &dayLabel;
    auto& streak = widgets::node(menu, "streakText", kTopLeft, {26, -94}, {240, 32}, kLeftMiddle);
    auto& streakLabel = widgets::label(streak, "", 22, kInkSoft, eng::TextAlign::Left);
    Rim(streakLabel, 3);
    daily.streakLine = &streakLabel;
}
