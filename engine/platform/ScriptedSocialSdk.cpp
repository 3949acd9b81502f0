/*
 * Answers init calls on the next update, calling back whether or not initialisation succeeded.
 */
#include "engine/platform/ScriptedSocialSdk.h"

#include <utility>

namespace eng {

void ScriptedSocialSdk::init(InitDone done, GameShown gameShown) {
    ++initCalls_;
    gameShown_ = std::move(gameShown);
    pending_.push_back(std::move(done));
}

void ScriptedSocialSdk::update(double) {
    if (pending_.empty()) return;
    std::vector<InitDone> due;
    due.swap(pending_);
    // Set before the callbacks, so they already see the outcome through isInitialized().
    if (initSucceeds_) initialized_ = true;
    for (InitDone& done : due) {
        if (done) done();
    }
}

}  // namespace eng
