#pragma once
#include <functional>
#include <string>

#include "engine/backend/CanvasFit.h"
#include "engine/backend/InputQueue.h"
#include "engine/render/ScreenShape.h"

namespace eng {

// The page around the game in the browser build: the canvas and its size, and the page's events
// (pointer, keys, back gesture, hiding and showing) queued for the coming steps as the desktop
// window queues its own. One page at a time receives the events.
class WebPage {
public:
    // What the page asks of the loop outside its frames: a step now (hidden), or only a save of
    // what is stored (the page is going away).
    using AppEventFn = std::function<void(bool step)>;
    using ShownFn = std::function<void()>;

    WebPage();
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // Listens to the page; with sound wanted, the first gesture starts the audio output.
    void install(bool wantSound);
    static WebPage* current() { return current_; }

    // Reads the canvas's size on screen and fits its drawing buffer to it at the device's pixel
    // ratio. Cheap enough for every frame.
    void syncCanvasSize();
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // Where the game's canvas sits, in page (CSS) pixels of the canvas element.
    CanvasFit canvasFit() const { return CanvasFit::fit(cssWidth_, cssHeight_); }
    // The screen as last measured: the canvas element's CSS size and the safe area's insets.
    ScreenShape screenShape() const;

    InputQueue& input() { return queue_; }
    bool hidden() const { return hidden_; }
    // Called when the page is hidden or goes away, after the queue has the events.
    void setAppEventHandler(AppEventFn fn) { onAppEvent_ = std::move(fn); }
    // Called when the page comes back into view.
    void setShownHandler(ShownFn fn) { onShown_ = std::move(fn); }

    // The loading state goes once the first picture is drawn.
    void firstFrameShown();
    // The game has quit: the page says so and steps back in the history.
    void quit();

    // The page's query string ("?seed=3&autoplay"), for the options of a run.
    static std::string query();
    static bool online();
    static bool copyText(const std::string& text);
    // The system share sheet with the text and the page's address where the browser has one;
    // otherwise both are copied. With a run's packed link (ReplayLink) the address is the page's
    // with "#run=LINK". True when the text went to either.
    static bool share(const std::string& text, const std::string& link = {});
    // A buzz where the browser can (navigator.vibrate); nothing elsewhere.
    static void vibrate(int milliseconds);

    // Watching a replay. The page plays one in place of the game from its start: a run's link in
    // its address ("#run=..."), or a kept replay asked for by the game, which the page reloads to
    // play (the request lasts until the next load only). Leaving drops the link from the address
    // and loads the game again.
    static std::string hash();
    static std::string takeWatchRequest();
    static bool watch(const std::string& file);
    static void leaveReplay();
    // One line on the page over the game for a few seconds (a link that cannot be played).
    static void line(const std::string& text);

    // From the page's events (the exported twq_on_* functions).
    void pointer(int kind, bool touch, int id, float x, float y);
    void key(int scancode);
    void appEvent(int kind);

private:
    static WebPage* current_;
    InputQueue queue_;
    AppEventFn onAppEvent_;
    ShownFn onShown_;
    float cssWidth_ = 640, cssHeight_ = 960;
    int pixelWidth_ = 640, pixelHeight_ = 960;
    float insets_[4] = {0, 0, 0, 0};  // top, right, bottom, left
    bool hidden_ = false;
    bool shown_ = false;
};

}  // namespace eng
