#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/GameServices.h"

namespace eng {

// Game services driven by a script (`services signed-in|signed-out`, `services signin ok|fail`).
// Sign-ins take the queued answers in order, then the default answer ("ok" unless set); an "ok"
// signs the player in when it arrives. Reports while signed out fail and are not recorded.
class ScriptedGameServices final : public GameServices {
public:
    // What a player would see of the platform here: its native screens and its sign-in dialog.
    enum class Event : std::uint8_t { AchievementsScreen, LeaderboardsScreen, SignInStarted, SignedIn, SignInFailed };
    // Screens are told at once, inside the call that asks for them; a sign-in is told when it
    // starts (signed out) and when its answer is handed out, before the game's callback.
    using Listener = std::function<void(Event)>;

    struct Progress {
        std::string id;
        double progress = 0;
    };
    struct Score {
        std::string id;
        std::int64_t score = 0;
    };

    void setSignedIn(bool signedIn) { signedIn_ = signedIn; }
    void queueSignInAnswer(bool ok) { answers_.push_back(ok); }
    void setDefaultSignInAnswer(bool ok) { defaultAnswer_ = ok; }
    // Unscaled seconds before an answer comes; 0 means the next update.
    void setAnswerDelay(double seconds) { answerDelay_ = seconds; }
    // One listener: the desktop's stand-in screens.
    void setListener(Listener listener) { listener_ = std::move(listener); }

    bool isSignedIn() const override { return signedIn_; }
    void activate() override { activated_ = true; }
    void authenticate(Done done) override;
    void loadAchievements(Done done) override;
    void reportProgress(std::string_view achievementId, double progress, Done done) override;
    void reportScore(std::string_view leaderboardId, std::int64_t score, Done done) override;
    void showAchievementsUI() override;
    void showLeaderboardUI() override;
    void update(double unscaledDt) override;

    bool activated() const { return activated_; }
    int signInAttempts() const { return signInAttempts_; }
    int achievementsUiShown() const { return achievementsUiShown_; }
    int leaderboardUiShown() const { return leaderboardUiShown_; }
    const std::vector<Progress>& achievements() const { return achievements_; }
    const std::vector<Score>& leaderboards() const { return leaderboards_; }

private:
    struct Pending {
        double due = 0;
        int signIn = -1;  // -1: not a sign-in; 0 or 1: the answer to apply first
        bool result = false;
        Done done;
    };
    void answer(Done done, bool result, int signIn = -1);
    void tell(Event e) const {
        if (listener_) listener_(e);
    }

    bool signedIn_ = false;
    bool activated_ = false;
    bool defaultAnswer_ = true;
    double answerDelay_ = 0;
    double now_ = 0;
    std::deque<bool> answers_;
    std::vector<Pending> pending_;
    std::vector<Pending> firing_;
    int signInAttempts_ = 0;
    int achievementsUiShown_ = 0;
    int leaderboardUiShown_ = 0;
    std::vector<Progress> achievements_;
    std::vector<Score> leaderboards_;
    Listener listener_;
};

}  // namespace eng
