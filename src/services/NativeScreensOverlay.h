#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/ScriptedGameServices.h"
#include "engine/platform/ScriptedShareSheet.h"
#include "src/config/GameConfig.h"
#include "src/services/NativeListView.h"

namespace eng {
class Text;
}
class ScoreClient;

// The desktop's stand-ins for the platform's own screens, which a phone draws over the game: the
// game services' achievements and leaderboards screens, listing what was reported, their sign-in
// note, and the share sheet, showing what was shared. A screen opens inside the call that asks
// for it, above the whole interface but below an advert; it takes every press, Space and Enter
// with them, and the back key closes it as its close button does. With real services in place
// (no stand-ins) nothing here shows.
class NativeScreensOverlay : public eng::ComponentOf<NativeScreensOverlay> {
public:
    static inline NativeScreensOverlay* instance = nullptr;

    enum class Screen : std::uint8_t { None, Achievements, Leaderboards, Share };

    // Scene references, set by the builder.
    NativeListView achievements;
    NativeListView leaderboards;
    eng::ObjectRef shareScreen;
    eng::Ref<eng::Text> shareTitle, shareSubject, shareText, shareStatus;
    eng::ObjectRef shareCopiedMark;
    eng::ObjectRef signInNote;
    // The leaderboards' key for another display name, shown with a score server.
    eng::ObjectRef nameKey;
    // The leaderboards' key that plays the best run of the chosen mode and speed, shown with a
    // best to play and something to play it in.
    eng::ObjectRef watchKey;
    // Where the kept best run of a mode and speed is (the program's recording hands it in).
    static inline std::function<std::string(int mode, bool fast)> BestRunFile;
    eng::Ref<eng::Text> signInText;
    // Unscaled seconds a sign-in answer stays on the note; a sign-in that has not been answered
    // keeps its note up to kSignInWait.
    float noteSeconds = 2.5f;
    static constexpr float kSignInWait = 15.0f;
    // Characters per line of the shared text before it wraps.
    std::size_t shareLineLength = 38;

    // One leaderboard row: the board's id (what reports name), its name, and the mode and speed
    // whose stored best it also shows.
    struct Board {
        std::string id;
        std::string name;
        int mode = 0;
        bool fast = false;
    };
    // What the lists list, from the game's data.
    std::vector<GameConfig::Listed> named;
    std::vector<Board> boards;
    void Configure(const GameConfig& config);

    const char* typeName() const override { return "NativeScreensOverlay"; }
    const eng::CallTable* calls() const override;
    void awake() override;
    void onDestroy() override;
    void update() override;

    void OpenAchievements();
    void OpenLeaderboards();
    void OpenShare(const eng::ScriptedShareSheet::Share& share);
    // The close buttons and the back key.
    void Close();
    // The page buttons of the open list.
    void NextPage();
    void PreviousPage();
    // The name key: asks the score server for the next suggested name.
    void ChooseName();
    // The watch key: plays the chosen mode and speed's best run.
    void WatchBestRun();
    // That run's file (it may not be there); empty without a program to keep runs.
    static std::string ChosenBestRun();
    // The chosen mode and speed have a best score (whose run the recording keeps).
    bool HasBestRun() const;

    Screen Open() const { return open_; }

    // What a list shows: every named achievement, in the data's order, with the best progress
    // reported for it ("0%" before any); reports of ids the data does not name are left out.
    static std::vector<NativeListView::Entry> AchievementEntries(const std::vector<GameConfig::Listed>& named,
                                                                 const std::vector<eng::ScriptedGameServices::Progress>& reports);
    // Every board with the best of what was posted to it and `storedBest` (the player's own
    // record, which was there before this launch's posts).
    static std::vector<NativeListView::Entry> LeaderboardEntries(const std::vector<Board>& boards,
                                                                 const std::vector<eng::ScriptedGameServices::Score>& reports,
                                                                 const std::function<std::int64_t(const Board&)>& storedBest);
    // The score server's boards, for the board chosen now and today's daily board: a head row with
    // the player's rank, then the top 10; then the player's display name. Empty when the server
    // has not answered (the local boards then stand alone, as without a server).
    static std::vector<NativeListView::Entry> GlobalEntries(const ScoreClient& client, const std::string& chosen,
                                                            const std::string& chosenName, const std::string& daily,
                                                            const std::string& dailyName);
    // "100%", "42.5%".
    static std::string Percent(double progress);
    // Breaks lines longer than `length` characters at spaces (a longer word on a line of its own
    // is cut); the line breaks already there stay.
    static std::string Wrap(std::string_view text, std::size_t length);

private:
    static eng::ScriptedGameServices* GameServices();
    void OnServices(eng::ScriptedGameServices::Event e);
    // Step 1 of the frame, after the input is read: keys belong to an open screen.
    void TakeKeys();
    void Show(Screen s);
    NativeListView* OpenList();
    // Fills the open list again when reports came in since it was filled.
    void Refresh(bool force);
    void Note(const char* text, double seconds);

    Screen open_ = Screen::None;
    std::size_t listedReports_ = 0;   // reports the open list was filled from
    std::uint64_t listedScores_ = 0;  // the score client's version it was filled from
    double noteUntil_ = -1;
};
