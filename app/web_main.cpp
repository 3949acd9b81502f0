// The browser build's start: options from the page's address, the stored settings from the
// browser's storage, then the game on the page's animation frames.
#include <emscripten/emscripten.h>

#include <charconv>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/web/WebPage.h"
#include "engine/web/WebStorage.h"
#include "src/app/AppOptions.h"
#include "src/app/GameApp.h"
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
    g_app = new twq::GameApp(options);
    return g_app->runWeb();
}
