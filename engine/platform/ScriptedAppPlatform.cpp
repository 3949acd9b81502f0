/*
 * Answers dependency checks from update or on worker threads.
 */
#include "engine/platform/ScriptedAppPlatform.h"

#include <utility>

namespace eng {

ScriptedAppPlatform::~ScriptedAppPlatform() {
    // Destroying a joinable std::thread terminates the program, so each is joined first.
    for (std::thread& t : workers_) t.join();
}

void ScriptedAppPlatform::checkAndFixDependencies(CheckDone done) {
    ++checks_;
    if (!done) return;
    if (onWorker_) {
        workers_.emplace_back([done = std::move(done), status = status_] { done(status); });
    } else {
        pending_.push_back(std::move(done));
    }
}

void ScriptedAppPlatform::update(double) {
    if (pending_.empty()) return;
    std::vector<CheckDone> due;
    // Swapped out first: a check asked for inside a callback waits for the next update.
    due.swap(pending_);
    for (CheckDone& done : due) done(status_);
}

}  // namespace eng
