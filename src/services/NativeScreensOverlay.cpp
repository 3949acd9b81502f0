/*
 * Runs the screens that stand in for the platform's game services and share sheet. Listeners set
 * in awake turn service events into an open screen or a short note, and Show keeps at most one
 * screen open at a time. While a list is open, update refills it when the report count or the
 * score client's version changes. The rows come from static functions that merge the configured
 * names with reports, stored bests and world boards. A frame hook takes keys from the game while a
 * screen is open. Configure must supply the names and boards before the lists have rows of their
 * own.
 */
#include "src/services/NativeScreensOverlay.h"

#include "src/daily/DailySeed.h"
#include "src/play/ModeCatalog.h"
#include "src/play/PlayServices.h"
#include "src/scores/ScoreClient.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/ScriptedAdScreen.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "src/player/PlayerData.h"

using Event = eng::ScriptedGameServices::Event;

// The page, close, name and replay buttons are bound by these strings, so a renamed entry has to
// be renamed where its button is built as well.
const eng::CallTable* NativeScreensOverlay::calls() const {
    static const eng::CallTable table{
        eng::call<&NativeScreensOverlay::Close>("Close"),
        eng::call<&NativeScreensOverlay::NextPage>("NextPage"),
        eng::call<&NativeScreensOverlay::PreviousPage>("PreviousPage"),
        eng::call<&NativeScreensOverlay::ChooseName>("ChooseName"),
        eng::call<&NativeScreensOverlay::WatchBestRun>("WatchBestRun"),
    };
    return &table;
}

// Null when no scripted game services stand in; Refresh then leaves the lists as they are.
eng::ScriptedGameServices* NativeScreensOverlay::GameServices() { return eng::engine().services().standIns().gameServices; }

void NativeScreensOverlay::awake() {
    instance = this;
    eng::Engine& e = gameObject().engine();
    const eng::Services::StandIns& in = e.services().standIns();
    // The callbacks hold a Ref and look the overlay up on each call, so a call arriving after it
    // is gone does nothing.
    auto self = eng::Ref<NativeScreensOverlay>(this);
    if (in.gameServices)
        in.gameServices->setListener([self](Event ev) {
            if (NativeScreensOverlay* o = self.get()) o->OnServices(ev);
        });
    if (in.shareSheet)
        in.shareSheet->setListener([self](const eng::ScriptedShareSheet::Share& s) {
            if (NativeScreensOverlay* o = self.get()) o->OpenShare(s);
        });
    // onDestroy does not take this hook back; the Ref check is what ends its work.
    e.addFrameHook([self](double) {
        if (NativeScreensOverlay* o = self.get()) o->TakeKeys();
    });
}

void NativeScreensOverlay::onDestroy() {
    // An overlay that has been replaced must not clear the listeners, since they now belong to the
    // newer one.
    if (instance != this) return;
    instance = nullptr;
    const eng::Services::StandIns& in = gameObject().engine().services().standIns();
    if (in.gameServices) in.gameServices->setListener(nullptr);
    if (in.shareSheet) in.shareSheet->setListener(nullptr);
}

// The unforced refresh runs on every update and is cheap while nothing has changed. A noteUntil_
// of -1 means that no note is waiting to be hidden.
void NativeScreensOverlay::update() {
    Refresh(false);
    if (noteUntil_ >= 0 && gameObject().engine().unscaledTime() >= noteUntil_) {
        noteUntil_ = -1;
        if (eng::GameObject* n = signInNote.get()) n->setActive(false);
    }
}

void NativeScreensOverlay::OnServices(Event ev) {
    switch (ev) {
        case Event::AchievementsScreen:
            OpenAchievements();
            break;
        case Event::LeaderboardsScreen:
            OpenLeaderboards();
            break;
        case Event::SignInStarted:
            Note("Signing in...", kSignInWait);
            break;
        case Event::SignedIn:
            Note("Signed in to game services", noteSeconds);
            break;
        case Event::SignInFailed:
            Note("Sign-in failed", noteSeconds);
            break;
    }
}

// There is one note object, so a new note replaces both the text and the end time of the one on
// show. That is how the outcome of a sign-in takes over from "Signing in...".
void NativeScreensOverlay::Note(const char* text, double seconds) {
    if (eng::Text* t = signInText.get()) t->text = text;
    if (eng::GameObject* n = signInNote.get()) n->setActive(true);
    noteUntil_ = gameObject().engine().unscaledTime() + seconds;
}

// Builds one board for each mode and speed that has both an id and a name; speed 0 is normal and 1
// is fast. The position in the config is a board index, which ModeOfBoard turns into the mode used
// later to look up the stored best. Calling it again replaces the earlier boards.
void NativeScreensOverlay::Configure(const GameConfig& config) {
    named = config.NamedAchievements();
    boards.clear();
    for (std::size_t m = 0; m < config.leaderboards.size(); ++m) {
        const int mode = ModeCatalog::ModeOfBoard(int(m));
        if (mode < 0) continue;  // a board no mode posts to
        for (int speed = 0; speed < 2; ++speed) {
            const auto& ids = config.leaderboards[m];
            std::string name = m < config.leaderboardNames.size() ? config.leaderboardNames[m][std::size_t(speed)] : "";
            if (std::size_t(speed) >= ids.size() || name.empty()) continue;
            boards.push_back({ids[std::size_t(speed)], name, mode, speed == 1});
        }
    }
}

void NativeScreensOverlay::OpenAchievements() {
    // Show comes first because Refresh fills whichever list is open. The refresh is forced because
    // the remembered counts may belong to the other list, or to an earlier opening.
    Show(Screen::Achievements);
    achievements.FirstPage();
    Refresh(true);
}

void NativeScreensOverlay::OpenLeaderboards() {
    if (ScoreClient* sc = ScoreClient::instance) {
        // Asks for the same two boards that Refresh later looks up: the chosen mode and speed, and
        // today's daily. The screen opens without waiting, and a later change of the client's
        // version brings the new rows in.
        sc->RefreshBoards({ScoreClient::BoardName(ModeCatalog::ServerBoard(play::CurrentMode()), play::IsFastMode()),
                           ScoreClient::DailyBoardName(gameObject().engine().services().clock().utcSeconds())});
    }
    Show(Screen::Leaderboards);
    leaderboards.FirstPage();
    Refresh(true);
}

void NativeScreensOverlay::OpenShare(const eng::ScriptedShareSheet::Share& share) {
    if (eng::Text* t = shareTitle.get()) t->text = share.title;
    if (eng::Text* t = shareSubject.get()) t->text = share.subject;
    // The text is broken into lines here, by shareLineLength, before the label gets it.
    if (eng::Text* t = shareText.get()) t->text = Wrap(share.text, shareLineLength);
    if (eng::Text* t = shareStatus.get()) {
        t->text = share.copied ? "Copied to clipboard" : "Nothing copied: no clipboard here";
        // The run's card is drawn beside the data; the player finds it by its name.
        if (!share.picture.empty()) t->text += "\nPicture: shares/" + std::filesystem::path(share.picture).filename().string();
    }
    if (eng::GameObject* m = shareCopiedMark.get()) m->setActive(share.copied);
    Show(Screen::Share);
}

void NativeScreensOverlay::Close() { Show(Screen::None); }

void NativeScreensOverlay::NextPage() {
    if (NativeListView* l = OpenList()) l->Turn(1);
}

void NativeScreensOverlay::PreviousPage() {
    if (NativeListView* l = OpenList()) l->Turn(-1);
}

void NativeScreensOverlay::ChooseName() {
    if (ScoreClient* sc = ScoreClient::instance) sc->ChooseNextName();
}

// Empty when no BestRunFile function is set; callers read an empty path as no run to watch.
std::string NativeScreensOverlay::ChosenBestRun() {
    return BestRunFile ? BestRunFile(play::CurrentMode(), play::IsFastMode()) : std::string();
}

// Needs both a path and a stored best above 0. It does not look for the file itself: WatchBestRun
// deals with a missing one.
bool NativeScreensOverlay::HasBestRun() const {
    return !ChosenBestRun().empty() &&
           gameObject().engine().prefs().getInt(PlayerData::HighScoreKey(play::CurrentMode(), play::IsFastMode()), 0) > 0;
}

void NativeScreensOverlay::WatchBestRun() {
    const std::string file = ChosenBestRun();
    if (file.empty()) return;
    eng::log().info("Replays: watching " + std::filesystem::path(file).filename().string());
    // What plays it finds out whether the file is there (a best from before runs were kept has
    // none); scripts and replays take the request and do nothing.
    if (!gameObject().engine().services().watchReplay(file)) Note("No replay of this run is kept", noteSeconds);
}

// Null for the share sheet and for no screen, so the page keys do nothing there.
NativeListView* NativeScreensOverlay::OpenList() {
    if (open_ == Screen::Achievements) return &achievements;
    if (open_ == Screen::Leaderboards) return &leaderboards;
    return nullptr;
}

// The one place that changes open_. Every screen is set on each call, so opening one closes the
// others, and Screen::None closes them all. The name and replay keys are decided here only, not
// again when the list refills.
void NativeScreensOverlay::Show(Screen s) {
    open_ = s;
    auto set = [](eng::GameObject* o, bool on) {
        if (o && o->activeSelf() != on) o->setActive(on);
    };
    set(achievements.screen.get(), s == Screen::Achievements);
    set(leaderboards.screen.get(), s == Screen::Leaderboards);
    set(nameKey.get(), s == Screen::Leaderboards && ScoreClient::instance);
    // With a best of the chosen mode and speed, whose run is kept beside it.
    set(watchKey.get(), s == Screen::Leaderboards && gameObject().engine().services().canWatchReplays() && HasBestRun());
    set(shareScreen.get(), s == Screen::Share);
}

void NativeScreensOverlay::Refresh(bool force) {
    NativeListView* list = OpenList();
    eng::ScriptedGameServices* gs = GameServices();
    if (!list || !gs) return;
    bool achievementsOpen = open_ == Screen::Achievements;
    std::size_t reports = achievementsOpen ? gs->achievements().size() : gs->leaderboards().size();
    // Stays 0 for achievements, so news from the score client does not redraw a list that shows
    // none of it.
    std::uint64_t scores = ScoreClient::instance && !achievementsOpen ? ScoreClient::instance->Version() : 0;
    // Without this check the rows would be rebuilt on every update. Only the number of reports and
    // the version are compared, not their contents.
    if (!force && reports == listedReports_ && scores == listedScores_) return;
    listedReports_ = reports;
    listedScores_ = scores;
    if (achievementsOpen) {
        list->Fill(AchievementEntries(named, gs->achievements()));
        return;
    }
    eng::PrefStore& prefs = gameObject().engine().prefs();
    // The lambda reads the best score kept in the prefs, so a board has a value even when nothing
    // was reported in this launch.
    auto local = LeaderboardEntries(boards, gs->leaderboards(), [&prefs](const Board& b) {
        return std::int64_t(prefs.getInt(PlayerData::HighScoreKey(b.mode, b.fast), 0));
    });
    if (ScoreClient* sc = ScoreClient::instance) {
        int mode = play::CurrentMode();
        bool fast = play::IsFastMode();
        // The board's id serves as its title unless a configured board matches the current mode
        // and speed.
        std::string chosenName = ScoreClient::BoardName(ModeCatalog::ServerBoard(mode), fast);
        for (const Board& b : boards)
            if (b.mode == mode && b.fast == fast) chosenName = b.name;
        int64_t now = gameObject().engine().services().clock().utcSeconds();
        auto global = GlobalEntries(*sc, ScoreClient::BoardName(ModeCatalog::ServerBoard(mode), fast), chosenName,
                                    ScoreClient::DailyBoardName(now),
                                    "Daily " + twq::DailySeed::shortName(twq::DailySeed::dateAt(now)));
        // World rows go first, with the player's own bests after them.
        global.insert(global.end(), local.begin(), local.end());
        local = std::move(global);
    }
    list->Fill(std::move(local));
}

// Clears the input flags it handles, so code that reads them afterwards does not act on a key
// meant for the open screen. With no screen open, or an advert busy, the input is left untouched.
void NativeScreensOverlay::TakeKeys() {
    if (open_ == Screen::None) return;
    // An advert shows over these screens and has the keys first.
    eng::Engine& e = gameObject().engine();
    if (eng::ScriptedAdScreen* ad = e.services().standIns().adScreen; ad && ad->busy()) return;
    eng::Input& in = e.inputState();
    if (in.keyPress) {
        // The pointer flag is cleared along with the key press, so the same press is not taken as
        // a tap either.
        in.keyPress = false;
        in.pointerDown = false;
    }
    if (in.backKey) {
        in.backKey = false;
        Close();
    }
}

std::string NativeScreensOverlay::Percent(double progress) {
    // Tenths at most; a progress that is no number reads as none.
    double tenths = progress >= 0 ? std::round(std::min(progress, 100.0) * 10) : 0;
    char buf[32];
    if (std::fmod(tenths, 10) == 0) std::snprintf(buf, sizeof buf, "%d%%", int(tenths / 10));
    else std::snprintf(buf, sizeof buf, "%.1f%%", tenths / 10);
    return buf;
}

// One row for each named achievement, in config order, including those never reported. The highest
// report counts, so a repeated or lower one cannot take progress back.
std::vector<NativeListView::Entry> NativeScreensOverlay::AchievementEntries(
    const std::vector<GameConfig::Listed>& named, const std::vector<eng::ScriptedGameServices::Progress>& reports) {
    std::vector<NativeListView::Entry> out;
    out.reserve(named.size());
    for (const GameConfig::Listed& a : named) {
        double best = 0;
        for (const auto& r : reports)
            if (r.id == a.id) best = std::max(best, r.progress);
        // The check mark goes by the unrounded progress, not by the text beside it.
        out.push_back({a.name, a.goal, Percent(best), best >= 100.0});
    }
    return out;
}

// Shows the highest of the stored best and all reports for the board's id: a stored 40 with
// reports of 25 and 55 reads "Best 55". A missing lookup function or a negative stored value
// counts as 0.
std::vector<NativeListView::Entry> NativeScreensOverlay::LeaderboardEntries(
    const std::vector<Board>& boards, const std::vector<eng::ScriptedGameServices::Score>& reports,
    const std::function<std::int64_t(const Board&)>& storedBest) {
    std::vector<NativeListView::Entry> out;
    out.reserve(boards.size());
    for (const Board& b : boards) {
        std::int64_t best = storedBest ? std::max<std::int64_t>(storedBest(b), 0) : 0;
        for (const auto& r : reports)
            if (r.id == b.id) best = std::max(best, r.score);
        out.push_back({b.name, "", "Best " + std::to_string(best), false});
    }
    return out;
}

// For each board the client holds, adds a heading with the player's rank and then its top runs; a
// board it does not hold adds nothing. The player's name closes the list.
std::vector<NativeListView::Entry> NativeScreensOverlay::GlobalEntries(const ScoreClient& client, const std::string& chosen,
                                                                       const std::string& chosenName, const std::string& daily,
                                                                       const std::string& dailyName) {
    std::vector<NativeListView::Entry> out;
    auto board = [&](const std::string& id, const std::string& title) {
        const ScoreClient::Board* b = client.BoardOf(id);
        if (!b) return;
        out.push_back({"World: " + title, "", b->me ? "Rank " + std::to_string(b->me->rank) : "No run yet", false});
        for (const ScoreClient::Entry& e : b->top)
            out.push_back({std::to_string(e.rank) + ". " + (e.name.empty() ? "Nameless" : e.name), "", std::to_string(e.score),
                           false, e.mine});
    };
    board(chosen, chosenName);
    board(daily, dailyName);
    if (out.empty()) {
        // With no board to show, the row about a missing answer appears only once the version has
        // left 0 and the client is not reachable. Otherwise the result is empty and the local
        // bests stand alone.
        if (client.Version() > 0 && !client.Reachable()) out.push_back({"World boards: no answer", "", "", false});
        return out;
    }
    std::string note = client.NameNote();
    out.push_back(
        {"You: " + (client.Name().empty() ? std::string("no name yet") : client.Name()), "", note.empty() ? "" : note, false});
    return out;
}

// Breaks at spaces and keeps the text's own line breaks, including empty lines. With a length of
// 10, "hello big world" puts "hello big" (9) on one line; adding " world" would make 15, so that
// word starts the next. Lengths are counted in bytes, and a length of 0 turns wrapping off.
std::string NativeScreensOverlay::Wrap(std::string_view text, std::size_t length) {
    if (length == 0) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        // Words onto lines of at most `length` characters.
        std::size_t col = 0;
        std::size_t i = 0;
        while (i < line.size()) {
            std::size_t wordEnd = line.find(' ', i);
            if (wordEnd == std::string_view::npos) wordEnd = line.size();
            std::string_view word = line.substr(i, wordEnd - i);
            // A word longer than a line is cut into pieces, starting on a fresh line: at length 4,
            // "abcdefghij" gives "abcd", "efgh" and then "ij". The cut stays at 1 or more, so each
            // pass shortens the word and the loop ends.
            while (word.size() > length) {
                if (col > 0) {
                    out += '\n';
                    col = 0;
                }
                // Never inside a character of several bytes.
                std::size_t cut = length;
                while (cut > 1 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
                out.append(word.substr(0, cut));
                out += '\n';
                word.remove_prefix(cut);
            }
            // The 1 is the space that would join the word to the line. At the start of a line
            // neither branch runs, so no space is put before the word.
            if (col > 0 && col + 1 + word.size() > length) {
                out += '\n';
                col = 0;
            } else if (col > 0) {
                out += ' ';
                ++col;
            }
            out.append(word);
            col += word.size();
            i = wordEnd + 1;
        }
        // The last line leaves here, before a line break the text did not have is added.
        if (lineEnd == text.size()) break;
        out += '\n';
        lineStart = lineEnd + 1;
    }
    return out;
}
