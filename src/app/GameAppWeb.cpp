// The browser build's way to run: the page's canvas, input, sound and storage around the same game.
// It takes the place of GameAppDesktop.cpp there.
#include "src/app/GameApp.h"

#include <functional>
#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "engine/web/WebAudioDevice.h"
#include "engine/web/WebLoop.h"
#include "engine/web/WebPage.h"
#include "engine/web/WebRenderer.h"
#include "engine/web/WebStorage.h"
#include "src/scores/ScoreClient.h"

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
    uint64_t savedScoreFiles = 0;
};

std::unique_ptr<WebSession> g_session;

}  // namespace

// Screenshots are the desktop's (offscreen drawing); the page's own picture is the browser's.
bool GameApp::stepAndShoot(eng::FrameInput in, const std::string& path, std::string& error) {
    step(in);
    error = "cannot write " + path + ": no offscreen drawing in the browser build";
    return false;
}

int GameApp::runWeb() {
    g_session = std::make_unique<WebSession>();
    WebSession& s = *g_session;
    s.storage = std::make_unique<eng::WebStorage>(dataDir_.string());
    s.page.install(!options_.mute);
    s.renderer = std::make_unique<eng::WebRenderer>("#canvas");
    if (!s.renderer->ok()) eng::log().error("Display: " + s.renderer->error() + "; nothing is drawn");
    engine_->services().setClipboard([](std::string_view text) { return eng::WebPage::share(std::string(text)); });
    engine_->services().setVibrator([](int ms) { eng::WebPage::vibrate(ms); });
    if (options_.mute) {
        audioDevice_ = std::make_unique<eng::NullAudioDevice>();
        eng::log().info("Audio: muted, no sound device opened");
    } else {
        audioDevice_ = std::make_unique<eng::WebAudioDevice>(engine_->audio());
    }
    engine_->setRenderer(nullptr);  // the loop draws once per animation frame, not once per step
    boot();

    auto step = [this](const eng::FrameInput& input) {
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
        WebSession& ws = *g_session;
        eng::PrefStore& prefs = engine_->prefs();
        prefs.flush();
        // The score client's key and the runs waiting to be sent are kept as soon as they change,
        // and a sent run's entry goes at once, so a reload never finds it to send again.
        uint64_t scoreFiles = scores_ ? scores_->FilesVersion() : 0;
        if (prefs.saveCount() != ws.savedCount || scoreFiles != ws.savedScoreFiles) {
            ws.savedCount = prefs.saveCount();
            ws.savedScoreFiles = scoreFiles;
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
