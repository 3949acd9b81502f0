#include "src/ui/RateUsController.h"

#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "src/player/StoredKeys.h"

const eng::CallTable* RateUsController::calls() const {
    static const eng::CallTable table{
        eng::call<&RateUsController::ShowRateUI>("ShowRateUI"),
    };
    return &table;
}

void RateUsController::ShowRateUI() {
    int asked = StoredKeys::SaturatingAdd(StoredKeys::ReadCount(StoredKeys::KEY_ShowRateUI), 1);
    StoredKeys::Write(StoredKeys::KEY_ShowRateUI, asked);
    int next = StoredKeys::ReadCount(StoredKeys::KEY_NextTimeShow);
    if (asked > next && StoredKeys::ReadInt(StoredKeys::KEY_IsRated) == 0 &&
        eng::engine().services().network().isReachable()) {
        promptShown = true;
        StoredKeys::Write(StoredKeys::KEY_NextTimeShow, StoredKeys::SaturatingAdd(next, 50));
    }
}
