// The browser build's start: options from the page's address, the stored settings from the
// browser's storage, then the game on the page's animation frames, or a replay in its place.
#include <emscripten/emscripten.h>

#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backend/Replay.h"
#include "engine/backend/ReplayLink.h"
#include "engine/backend/ReplayReader.h"
#include "engine/log/Log.h"
#include "engine/web/WebPage.h"
#include "engine/web/WebStorage.h"
#include "src/app/AppOptions.h"
#include "src/app/GameApp.h"
#include "src/app/ReplayPlayer.h"
#include "src/scenario/StateDump.h"

namespace {

// ?seed=N fixes the random seed; autoplay, mute, dev and scores (the score server that serves the
// page) are switches. Anything else is ignored.
twq::AppOptions optionsFromQuery(std::string_view q) {
    twq::AppOptions o;
    if (!q.empty() && q.front() == '?') q.remove_prefix(1);
    while (!q.empty()) {
        std::string_view part = q.substr(0, q.find('&'));
        q.remove_prefix(part.size() < q.size() ? part.size() + 1 : q.size());
        std::string_view key = part.substr(0, part.find('='));
        std::string_view value = key.size() < part.size() ? part.substr(key.size() + 1) : std::string_view();
        if (key == "seed") {
            uint64_t seed = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec == std::errc() && end == value.data() + value.size() && !value.empty()) o.seed = seed;
        } else if (key == "autoplay") {
            o.autoplay = true;
        } else if (key == "mute") {
            o.mute = true;
        } else if (key == "dev") {
            o.dev = true;
        } else if (key == "scores") {
            // Only the page's own origin: an address from a link could send the player's runs and
            // key anywhere.
            o.scoresFromPage = true;
        }
    }
    return o;
}

twq::GameApp* g_app = nullptr;

// A replay the page plays in place of the game, checked as any replay from outside: a run's link
// in the address, or a kept best run the game asked to watch.
std::unique_ptr<eng::Replay> g_replay;
std::unique_ptr<eng::ReplayReader> g_reader;
std::unique_ptr<twq::ReplayPlayer> g_player;

void refuse(const std::string& what, const std::string& error) {
    eng::log().warning("Replays: " + what + " cannot be played: " + error);
    eng::WebPage::line("This " + what + " cannot be played: " + error);
}

bool openReplay(const twq::AppOptions& options) {
    std::string error;
    const std::string hash = eng::WebPage::hash();
    if (eng::ReplayLink::isLink(hash)) {
        auto replay = eng::ReplayLink::unpack(hash, TWIRQS_VERSION, error);
        if (replay && !twq::ReplayPlayer::validate(*replay, error)) replay.reset();
        if (!replay) {
            refuse("run's link", error);
            return false;
        }
        g_replay = std::make_unique<eng::Replay>(std::move(*replay));
        return true;
    }
    const std::filesystem::path file = eng::WebPage::takeWatchRequest();
    if (file.empty()) return false;
    // Only a kept replay of the page's own replays folder.
    if (file.parent_path() != std::filesystem::path(options.dataDir) / "replays" || file.extension() != ".replay") {
        refuse("replay", "it is not one of the kept runs");
        return false;
    }
    g_replay = std::make_unique<eng::Replay>();
    g_reader = twq::ReplayPlayer::open(file, *g_replay, error);
    if (!g_reader) {
        g_replay.reset();
        refuse("run", error);
        return false;
    }
    return true;
}

}  // namespace

// The page's state hook (window.twirqs): the scenario runner's state dump, and its autoplay switch.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* twq_state() {
    static std::string text;
    text = g_app ? twq::StateDump::build(g_app->engine()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "{}";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void twq_set_autoplay(int on) {
    if (g_app) g_app->setAutoplay(on != 0);
}

}  // extern "C"

int main() {
    eng::log().echoToStderr(true);
    twq::AppOptions options = optionsFromQuery(eng::WebPage::query());
    options.dataDir = "/twirqs";
    options.gameDataDir = "/data";
    options.offline = !eng::WebPage::online();
    options.mainThreadSaves = true;
    // The store reads its file when the game is made, so the file comes out of storage first.
    eng::WebStorage(options.dataDir).load();
    // The game lives as long as the page; main returns to let the browser run it.
    if (openReplay(options)) {
        g_app = new twq::GameApp(options, g_replay.get());
        g_player = g_reader ? std::make_unique<twq::ReplayPlayer>(*g_app, *g_replay, *g_reader)
                            : std::make_unique<twq::ReplayPlayer>(*g_app, *g_replay);
        return g_app->runWeb(g_player.get());
    }
    g_app = new twq::GameApp(options);
    return g_app->runWeb();
}
