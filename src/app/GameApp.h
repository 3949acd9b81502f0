#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/FrameInput.h"
#include "src/app/AppOptions.h"
#include "src/config/GameConfig.h"

namespace eng {
class AudioDevice;
class Window;
struct Replay;
}  // namespace eng
class SoundBank;

namespace twq {

class ReplayPlayer;
class RunRecording;
}  // namespace twq
class ScoreClient;
namespace twq {

// The game put together: the engine with its stored settings, platform services, pictures, sounds,
// interface and scenes. The same assembly serves the window, headless scripts, screenshots and
// benchmarks; only the backend around it differs.
class GameApp {
public:
    // With a replay, the app starts from what the replay holds (its seed, settings and stored
    // settings, kept in memory only) and records nothing; the replay's input comes through step().
    explicit GameApp(const AppOptions& options, const eng::Replay* replay = nullptr);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    eng::Engine& engine() { return *engine_; }
    const GameConfig& config() const { return config_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const AppOptions& options() const { return options_; }

    // Starts the app at the start-up scene. Settings and services may be scripted before it.
    void boot();
    bool booted() const { return booted_; }
    // One frame; with autoplay on, the built-in player's taps are added to the input.
    void step(eng::FrameInput in);
    void setAutoplay(bool on) { autoplay_ = on; }
    bool autoplay() const { return autoplay_; }

    // The seed of the one random generator; a new seed after boot is recorded as such.
    uint64_t seed() const { return seed_; }
    void reseed(uint64_t seed);
    // The screen's shape as the window or page measured it, between frames; a change is
    // recorded (the layout decides what a tap hits), unless it comes from a replay. Headless runs
    // keep the reference canvas unless a script says otherwise.
    void setScreen(const eng::ScreenShape& shape, bool record = true);
    // The screen's size in whole pixels, for pictures drawn offscreen.
    int screenPixelWidth() const;
    int screenPixelHeight() const;
    // A change to the game's surroundings (a scenario command) for the recording, before the
    // coming frame.
    void recordCommand(std::string text);
    // The recording of this session; null in a replay.
    RunRecording* recording() { return recording_.get(); }
    bool replaying() const { return replaying_; }
    // Where a replay's copies to the clipboard get their answers.
    void setReplayClipboard(std::function<bool()> answer) { replayClipboard_ = std::move(answer); }

    // Writes the replay of this session to options().record, if asked; headless runs then print
    // the final state dump as their last line. Returns the exit code, `code` when all went well.
    int finishRecording(int code);

    // One step of a window run in place of the game's own: gets the window's input, false ends.
    using WindowStep = std::function<bool(const eng::FrameInput&)>;
    // The three ways to run: a window, a screenshot, or plain frames (headless, for --frames).
    // The first two and stepAndShoot draw with the desktop backend (GameAppDesktop.cpp).
    int runWindow(const WindowStep& customStep = {});
    int runScreenshot(const std::string& path, double atSeconds);
    int runHeadless(long frames);
    // Steps one frame drawn offscreen and writes it as a PNG; false with `error` set when it
    // could not be drawn or written.
    bool stepAndShoot(eng::FrameInput in, const std::string& path, std::string& error);
    // The browser build's way (GameAppWeb.cpp): starts the page's loop and returns; the page then
    // runs the game on its animation frames. With a replay player (an app made from its replay),
    // the page plays that replay instead, keeps its end on screen a moment and loads the game again.
    int runWeb(ReplayPlayer* watching = nullptr);

    // The data directory the game uses when none is given: $XDG_DATA_HOME/twirqs.
    static std::filesystem::path defaultDataDir();
    // Where game.json is read when --game-data is not given: beside an installed binary
    // (<prefix>/share/twirqs for <prefix>/bin/twirqs), else the source tree it was built from.
    static std::filesystem::path defaultGameDataDir();

private:
    // Since the process started, for the first frame's time.
    static double millisecondsSinceStart();
    void injectAutoplay(eng::FrameInput& in);
    void startPendingRun(uint64_t frame);
    void autoStart(eng::FrameInput& in);

    bool trimmed_ = false;
    AppOptions options_;
    std::filesystem::path dataDir_;
    GameConfig config_;
    // The clips: made before the sound device opens and gone only after it and the mixer.
    std::unique_ptr<SoundBank> sounds_;
    std::unique_ptr<eng::Engine> engine_;
    // The pictures' shapes, made on a thread while a window opens; boot() waits for them.
    std::future<void> artMade_;
    std::unique_ptr<eng::AudioDevice> audioDevice_;
    bool booted_ = false;
    bool autoplay_ = false;
    bool autoplayHeld_ = false;
    bool autoStartHeld_ = false;
    uint64_t seed_ = 0;
    bool replaying_ = false;
    std::unique_ptr<RunRecording> recording_;
    std::unique_ptr<ScoreClient> scores_;  // with scores.server set
    std::function<bool()> replayClipboard_;
};

}  // namespace twq
