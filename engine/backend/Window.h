#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/CanvasFit.h"
#include "engine/backend/FrameHost.h"
#include "engine/backend/InputQueue.h"
#include "engine/backend/WindowOptions.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class FontLibrary;
class TextCache;
class SdlRenderer;

// The desktop window: SDL's video subsystem, the window, its renderer and text cache, input
// mapped into canvas units, and the clipboard. Every call is safe on a window that is not open.
class Window final : public FrameHost {
public:
    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with error() saying why, when there is no display or SDL fails.
    bool open(const WindowOptions& options = {});
    void close();
    bool isOpen() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }
    const WindowOptions& options() const { return options_; }

    // Draws to the window; a renderer that draws nothing when the window is not open.
    Renderer& renderer();
    FontLibrary* fonts() { return fonts_.get(); }
    TextCache* textCache() { return texts_.get(); }

    // Reads the system's events into the queue, then hands out one step's input.
    void pollInput(FrameInput& in);
    // Keys that went down in the step last handed out, for developer shortcuts.
    bool keyPressed(int scancode) const { return queue_.keyPressed(scancode); }
    // Keys held now.
    bool keyHeld(int scancode) const;

    void toggleFullscreen();
    void setFullscreen(bool on);
    bool isFullscreen() const;
    bool isMinimised() const { return minimised_; }

    // Window size in window units, pixel size of what is drawn (larger on high-DPI screens).
    int width() const;
    int height() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Where the canvas sits, in window units.
    CanvasFit canvasFit() const;
    // The window's size in its own units (points, as input positions come).
    Vec2 size() const;

    // The SDL renderer's name ("software", "opengl", ...), empty while closed.
    std::string rendererName() const;

    // The picture the desktop shows for the window: RGBA bytes, top row first. False when the
    // window is not open or SDL refuses it.
    bool setIcon(const uint8_t* rgba, int width, int height);

    bool setClipboardText(const std::string& text);
    // Keeps the display awake while the window is open (the game's "screen never sleeps").
    void setScreenNeverSleeps(bool on);
    std::string clipboardText() const;

    // FrameHost.
    double seconds() override;
    void pumpEvents() override;
    bool hasAppEvents() override { return queue_.hasAppEvents(); }
    void takeInput(FrameInput& in) override { queue_.take(in); }
    bool idle() override { return isOpen() && minimised_; }
    void waitEvents(double timeoutSeconds) override;
    void sleep(double seconds) override;
    bool vsync() override { return vsyncOn_; }
    double refreshPeriod() override { return refreshPeriod_; }

    InputQueue& inputQueue() { return queue_; }

private:
    void handle(const SDL_Event& e);
    Vec2 toCanvas(float windowX, float windowY) const;
    void updateRefreshPeriod();
    void setMinimised(bool on);

    WindowOptions options_;
    std::string error_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<SdlRenderer> renderer_;
    NullRenderer nullRenderer_;
    InputQueue queue_;
    bool minimised_ = false;
    bool vsyncOn_ = false;
    int neverSleeps_ = -1;  // -1: not set yet
    double refreshPeriod_ = 1.0 / 60.0;
};

}  // namespace eng
