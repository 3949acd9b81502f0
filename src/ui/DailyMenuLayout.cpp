#include "src/ui/DailyMenuLayout.h"

#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuild.h"
#include "src/daily/DailyRun.h"
#include "src/uikit/MenuKit.h"

using namespace menukit;

void DailyMenuLayout::Build(DailyRun& daily, eng::GameObject& menu) {
    auto& day = widgets::node(menu, "dailyText", kTop, {0, -408}, {460, 44});
    auto& dayLabel = widgets::label(day, "", 30, kOrangeInk);
    Rim(dayLabel, 3);
    daily.menuLine = &dayLabel;
    auto& streak = widgets::node(menu, "streakText", kTop, {0, -448}, {460, 40});
    auto& streakLabel = widgets::label(streak, "", 26, kInkSoft);
    Rim(streakLabel, 3);
    daily.streakLine = &streakLabel;
}
