/*
 * Queues each answer with a due time on an internal clock and hands it out from update. A sign-in
 * answer also carries the new signed-in state, applied just before its callback; the other
 * requests fix their result when they are made.
 */
#include "engine/platform/ScriptedGameServices.h"

#include <cstddef>

namespace eng {

void ScriptedGameServices::answer(Done done, bool result, int signIn) {
    pending_.push_back({now_ + answerDelay_, signIn, result, std::move(done)});
}

void ScriptedGameServices::authenticate(Done done) {
    ++signInAttempts_;
    if (signedIn_) {
        // Already signed in: no queued answer is used up and no event is told.
        answer(std::move(done), true);
        return;
    }
    tell(Event::SignInStarted);
    bool ok = defaultAnswer_;
    if (!answers_.empty()) {
        ok = answers_.front();
        answers_.pop_front();
    }
    answer(std::move(done), ok, ok ? 1 : 0);
}

void ScriptedGameServices::showAchievementsUI() {
    ++achievementsUiShown_;
    tell(Event::AchievementsScreen);
}

void ScriptedGameServices::showLeaderboardUI() {
    ++leaderboardUiShown_;
    tell(Event::LeaderboardsScreen);
}

void ScriptedGameServices::loadAchievements(Done done) { answer(std::move(done), signedIn_); }

void ScriptedGameServices::reportProgress(std::string_view achievementId, double progress, Done done) {
    if (signedIn_) achievements_.push_back({std::string(achievementId), progress});
    answer(std::move(done), signedIn_);
}

void ScriptedGameServices::reportScore(std::string_view leaderboardId, std::int64_t score, Done done) {
    if (signedIn_) leaderboards_.push_back({std::string(leaderboardId), score});
    answer(std::move(done), signedIn_);
}

void ScriptedGameServices::update(double unscaledDt) {
    // Answers asked for from inside these callbacks wait for a later update.
    firing_.clear();
    // Moves due answers out and closes the gaps in order. With the first and third of three due,
    // the second moves to slot 0, keep ends at 1 and the rest is erased.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].due <= now_) {
            firing_.push_back(std::move(pending_[i]));
        } else {
            if (keep != i) pending_[keep] = std::move(pending_[i]);
            ++keep;
        }
    }
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(keep), pending_.end());
    // The clock moves after the due test: a 0.5 s delay asked for at 0 fires on the third update
    // of 0.25 s.
    now_ += unscaledDt;

    for (Pending& p : firing_) {
        if (p.signIn >= 0) {
            signedIn_ = p.signIn == 1;
            tell(signedIn_ ? Event::SignedIn : Event::SignInFailed);
        }
        if (p.done) p.done(p.result);
    }
    firing_.clear();
}

}  // namespace eng
