#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/platform/PlatformService.h"

namespace eng {

// The platform's game services: sign-in, achievements, leaderboards. Every answer comes back on
// the main thread on a later frame, never inside the call that asked.
class GameServices : public PlatformService {
public:
    using Done = std::function<void(bool success)>;

    virtual bool isSignedIn() const = 0;
    // Makes these services the engine's social platform (done once before the first sign-in).
    virtual void activate() = 0;
    virtual void authenticate(Done done) = 0;
    virtual void loadAchievements(Done done) = 0;
    // progress in percent; 100 completes the achievement.
    virtual void reportProgress(std::string_view achievementId, double progress, Done done) = 0;
    virtual void reportScore(std::string_view leaderboardId, std::int64_t score, Done done) = 0;
    virtual void showAchievementsUI() = 0;
    virtual void showLeaderboardUI() = 0;
};

}  // namespace eng
