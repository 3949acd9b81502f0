// The browser build's way to run: the page's canvas, input, sound and storage around the same game.
// It takes the place of GameAppDesktop.cpp there.
#include "src/app/GameApp.h"

#include <emscripten/emscripten.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/Replay.h"
#include "engine/backend/ReplayLink.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "engine/web/WebAudioDevice.h"
#include "engine/web/WebLoop.h"
#include "engine/web/WebPage.h"
#include "engine/web/WebRenderer.h"
#include "engine/web/WebStorage.h"
#include "src/app/ReplayPlayer.h"
#include "src/app/RunRecording.h"
#include "src/scores/ScoreClient.h"
#include "src/share/RunPath.h"

namespace twq {

namespace {

// What the page keeps for as long as it is open: runWeb returns to the browser at once.
struct WebSession {
    eng::WebPage page;
    std::unique_ptr<eng::WebRenderer> renderer;
    std::unique_ptr<eng::WebLoop> loop;
    std::unique_ptr<eng::WebStorage> storage;
    std::function<void()> save;
    uint64_t savedCount = 0;
    uint64_t savedFiles = 0;
    uint64_t savedScoreFiles = 0;
};

std::unique_ptr<WebSession> g_session;

// A replay the page plays in place of the game, and how far it is.
struct Watching {
    ReplayPlayer* player = nullptr;
    bool ended = false;
    int lingered = 0;
    std::string differences;
    std::string error;
};
Watching g_watching;

// Back to the game: the page loads again without the replay.
void leaveReplay() {
    if (g_session) g_session->loop->stop();
    eng::WebPage::leaveReplay();
}

// One frame of watching: the replay's own input and clock, the page's only to stop watching.
void watchStep(const eng::FrameInput& in) {
    Watching& w = g_watching;
    ReplayPlayer& player = *w.player;
    if (!w.ended) {
        if (in.backKey) return leaveReplay();
        if (!player.done()) return player.stepFrame();
        player.stepFrame();
        w.ended = true;
        w.differences = player.differences();
        if (w.differences.empty()) eng::log().info("The replay has ended.");
        else eng::log().warning("The replay went another way: " + w.differences);
        return;
    }
    if (++w.lingered >= ReplayPlayer::kLingerFrames || in.backKey || in.pointerDown || in.pressKey) leaveReplay();
}

}  // namespace

// Screenshots are the desktop's (offscreen drawing); the page's own picture is the browser's.
bool GameApp::stepAndShoot(eng::FrameInput in, const std::string& path, std::string& error) {
    step(in);
    error = "cannot write " + path + ": no offscreen drawing in the browser build";
    return false;
}

int GameApp::runWeb(ReplayPlayer* watching) {
    g_watching.player = watching;
    if (watching) {
        // Up to where watching starts (the menu before a run), without drawing.
        std::string why;
        if (!watching->start(why)) {
            g_watching.error = why;
            eng::log().error("Replays: the replay cannot start: " + why);
            eng::WebPage::line("The run cannot be played: " + why);
            eng::WebPage::leaveReplay();
            return 0;
        }
        const uint64_t from = watching->replayWatchFrom();
        while (!watching->done() && engine_->frameCount() < from) watching->stepFrame();
    }
    g_session = std::make_unique<WebSession>();
    WebSession& s = *g_session;
    s.storage = std::make_unique<eng::WebStorage>(dataDir_.string());
    s.page.install(!options_.mute);
    s.renderer = std::make_unique<eng::WebRenderer>("#canvas");
    if (!s.renderer->ok()) eng::log().error("Display: " + s.renderer->error() + "; nothing is drawn");
    // A share after a run of the player's own offers that run's link with the text (and its card,
    // which the page keeps under its file's name: ShareCardWriter); a run of the built-in player
    // is not theirs to share.
    auto lastRunLink = [this] {
        const eng::Replay* run = recording_ ? recording_->lastRun() : nullptr;
        if (RunPath::instance && RunPath::instance->LastRun().builtInPlayer) return std::string();
        return run && run->isRun() && !run->autoplay ? eng::ReplayLink::pack(*run) : std::string();
    };
    engine_->services().setClipboard(
        [lastRunLink](std::string_view text) { return eng::WebPage::share(std::string(text), lastRunLink()); });
    engine_->services().setPictureShare([lastRunLink](std::string_view text, std::string_view picture) {
        return eng::WebPage::sharePicture(std::string(text), std::filesystem::path(picture).filename().string(), lastRunLink());
    });
    engine_->services().setVibrator([](int ms) { eng::WebPage::vibrate(ms); });
    // A kept replay is watched in place of the game: the page saves what it stores and loads
    // again to play it (a replay is watched by an app of its own, made from it).
    if (!watching)
        engine_->services().setReplayViewer([](const std::string& file) {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) return false;
            if (g_session) g_session->save();
            if (!eng::WebPage::watch(file)) return false;
            g_session->loop->stop();
            return true;
        });
    if (options_.mute) {
        audioDevice_ = std::make_unique<eng::NullAudioDevice>();
        eng::log().info("Audio: muted, no sound device opened");
    } else {
        audioDevice_ = std::make_unique<eng::WebAudioDevice>(engine_->audio());
    }
    engine_->setRenderer(nullptr);  // the loop draws once per animation frame, not once per step
    if (!booted_) boot();

    auto step = [this](const eng::FrameInput& input) {
        if (g_watching.player) return watchStep(input);
        eng::FrameInput in = input;
        setScreen(g_session->page.screenShape());
        autoStart(in);
        this->step(in);
        if (engine_->quitRequested() && g_session) g_session->loop->stop();
    };
    auto draw = [this] {
        WebSession& ws = *g_session;
        ws.page.syncCanvasSize();
        ws.renderer->setOutputSize(ws.page.pixelWidth(), ws.page.pixelHeight());
        ws.renderer->setTime(engine_->unscaledTime());
        eng::DrawList& list = engine_->drawList();
        list.clear();
        engine_->fillDrawList(list);
        ws.renderer->present(list);
        ws.page.firstFrameShown();
    };
    // Saving happens here, between frames: the store writes its file in memory and the page's
    // storage takes it whole.
    auto between = [this] {
        if (g_watching.player) return;  // a replay stores nothing
        WebSession& ws = *g_session;
        eng::PrefStore& prefs = engine_->prefs();
        prefs.flush();
        // The score client's key and the runs waiting to be sent are kept as soon as they change,
        // and a sent run's entry goes at once, so a reload never finds it to send again; so are
        // the replays the recording writes.
        uint64_t scoreFiles = scores_ ? scores_->FilesVersion() : 0;
        const uint64_t files = recording_ ? recording_->filesWritten() : 0;
        if (prefs.saveCount() != ws.savedCount || scoreFiles != ws.savedScoreFiles || files != ws.savedFiles) {
            ws.savedCount = prefs.saveCount();
            ws.savedScoreFiles = scoreFiles;
            ws.savedFiles = files;
            ws.storage->save();
        }
    };
    s.save = between;
    s.loop = std::make_unique<eng::WebLoop>(s.page, step, draw, between);
    s.loop->setStoppedHandler([] { g_session->page.quit(); });
    // Hidden or going away: the game hears of it at once, as a phone app sent to the background,
    // and what it stored is saved before the page can be closed.
    s.page.setAppEventHandler([](bool step) {
        if (step) g_session->loop->stepNow();
        else g_session->save();
    });
    s.page.setShownHandler([] { g_session->loop->resync(); });
    s.loop->start();
    // The menu's first picture now, not an animation frame or two later.
    s.loop->firstFrame();
    return 0;
}

}  // namespace twq

// The page's hook for tests: window.twirqs.watching().
extern "C" EMSCRIPTEN_KEEPALIVE const char* twq_watching() {
    static std::string text;
    const twq::Watching& w = twq::g_watching;
    text = nlohmann::json{{"watching", w.player != nullptr},
                          {"ended", w.ended},
                          {"same", w.ended && w.differences.empty()},
                          {"differences", w.differences},
                          {"error", w.error}}
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}
