#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/FrameInput.h"
#include "src/app/AppOptions.h"
#include "src/game/GameConfig.h"

namespace eng {
class AudioDevice;
class Window;
}  // namespace eng
class SoundBank;

namespace twq {

// The game put together: the engine with its stored settings, platform services, pictures, sounds,
// interface and scenes. The same assembly serves the window, headless scripts, screenshots and
// benchmarks; only the backend around it differs.
class GameApp {
public:
    explicit GameApp(const AppOptions& options);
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

    // The three ways to run: a window, a screenshot, or plain frames (headless, for --frames).
    // The first two and stepAndShoot draw with the desktop backend (GameAppDesktop.cpp).
    int runWindow();
    int runScreenshot(const std::string& path, double atSeconds);
    int runHeadless(long frames);
    // Steps one frame drawn offscreen and writes it as a PNG; false with `error` set when it
    // could not be drawn or written.
    bool stepAndShoot(eng::FrameInput in, const std::string& path, std::string& error);
    // The browser build's way (GameAppWeb.cpp): starts the page's loop and returns; the page then
    // runs the game on its animation frames.
    int runWeb();

    // The data directory the game uses when none is given: $XDG_DATA_HOME/twirqs.
    static std::filesystem::path defaultDataDir();

private:
    // Since the process started, for the first frame's time.
    static double millisecondsSinceStart();
    void injectAutoplay(eng::FrameInput& in);
    void autoStart(eng::FrameInput& in);

    bool trimmed_ = false;
    AppOptions options_;
    std::filesystem::path dataDir_;
    GameConfig config_;
    // The clips: made before the sound device opens and gone only after it and the mixer.
    std::unique_ptr<SoundBank> sounds_;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::AudioDevice> audioDevice_;
    bool booted_ = false;
    bool autoplay_ = false;
    bool autoplayHeld_ = false;
    bool autoStartHeld_ = false;
};

}  // namespace twq
