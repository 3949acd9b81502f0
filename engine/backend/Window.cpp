/*
 * Runs the SDL side of the game: starts video, creates the window and its renderer, and turns
 * SDL's events into canvas-space input. open() builds the parts in order of dependence and close()
 * takes them down in reverse, also after an open() that stopped halfway. While open, pumpEvents()
 * passes SDL's events through handle() into queue_, from which pollInput() or takeInput() hands
 * out a step's input. Pointer positions go through canvasFit() on the way, so the queue holds
 * canvas units. Most other calls check window_, sdlRenderer_ or videoStarted_ first and fall back
 * to an empty result while closed.
 */
#include "engine/backend/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>

#include "engine/backend/FontLibrary.h"
#include "engine/backend/KeyCodes.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/TextCache.h"

namespace eng {

// handle() and keyHeld() pass scancodes on without translating them, so the key constants must
// equal SDL's numbers.
static_assert(key::Return == SDL_SCANCODE_RETURN && key::Escape == SDL_SCANCODE_ESCAPE && key::Space == SDL_SCANCODE_SPACE &&
                  key::KeypadEnter == SDL_SCANCODE_KP_ENTER && key::Back == SDL_SCANCODE_AC_BACK && key::Up == SDL_SCANCODE_UP &&
                  key::RightAlt == SDL_SCANCODE_RALT && key::letter('z') == SDL_SCANCODE_Z && key::digit(0) == SDL_SCANCODE_0 &&
                  key::digit(1) == SDL_SCANCODE_1 && key::function(11) == SDL_SCANCODE_F11 && key::kCount == SDL_NUM_SCANCODES,
              "key numbers follow SDL's scancodes");

Window::Window() = default;

Window::~Window() { close(); }

bool Window::open(const WindowOptions& options) {
    close();
    options_ = options;
    error_.clear();

    // One tap must not arrive twice: no mouse events made from touches, no touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's Back button then arrives as a key event (SDL_SCANCODE_AC_BACK) instead of leaving
    // the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The typeface is looked up and read while the display and its renderer start, which takes
    // longer; the window is ready when both are.
    std::future<std::unique_ptr<FontLibrary>> fontsRead = std::async(std::launch::async, [path = options.fontPath] {
        // The thread works on its own copy of the path and its own FontLibrary, and touches
        // nothing of the Window until the future hands the result over.
        auto fonts = std::make_unique<FontLibrary>();
        fonts->load(path);
        return fonts;
    });
    // Returning early from here on still waits for the font thread, because the destructor of a
    // future from std::async blocks until the task ends.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // Set as soon as video runs, so that close() on the failure paths below shuts it down again.
    videoStarted_ = true;
    // Without a display SDL falls back to drivers that show nothing. Run headless for that;
    // they are used only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) && !(asked && *asked)) {
        error_ = "no display to open a window on";
        close();
        return false;
    }

    int w = std::max(1, options.width), h = std::max(1, options.height);
    // A window taller than the screen would hide the bottom of the canvas: shrink it to fit.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // One factor for both sides keeps the proportions, and the 1.0 means a window is never
        // enlarged. For 540 by 810 on a usable area of 1366 by 768, k is 0.95 * 768 / 810, about
        // 0.90, which gives 486 by 729.
        double k = std::min({1.0, 0.95 * usable.w / w, 0.95 * usable.h / h});
        w = std::max(1, static_cast<int>(w * k));
        h = std::max(1, static_cast<int>(h * k));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error_ = std::string("SDL window: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 160, 240);

    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u);
    // Hardware drawing is tried first; the software renderer is the fallback, and it is asked for
    // without vsync.
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        error_ = std::string("SDL renderer: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_RendererInfo info;
    // Asking for vsync does not mean getting it, so the flag is read back from the renderer that
    // was really created.
    vsyncOn_ = options.vsync && SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);

    // Blocks until the typeface has been read; the text cache below needs the finished library. A
    // font failure leaves a message in error() although open() returns true.
    fonts_ = fontsRead.get();
    // No font is not fatal: the game runs, its texts are just not drawn.
    if (!fonts_->loaded()) error_ = fonts_->error();
    texts_ = std::make_unique<TextCache>(sdlRenderer_, *fonts_);
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, texts_.get());

    queue_.clear();
    minimised_ = false;
    updateRefreshPeriod();
    return true;
}

// Can run at any stage, even twice or on a window never opened, since each part is checked or
// reset on its own. Renderer, window and video must go in that order. error_ is left alone so that
// the reason for a failed open() survives the close() it makes.
void Window::close() {
    renderer_.reset();
    texts_.reset();  // its textures belong to the renderer
    fonts_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    minimised_ = false;
    vsyncOn_ = false;
}

std::string Window::rendererName() const {
    SDL_RendererInfo info;
    if (!sdlRenderer_ || SDL_GetRendererInfo(sdlRenderer_, &info) != 0 || !info.name) return {};
    return info.name;
}

// The reference to the real renderer ends with close(), and so with the next open(); ask again
// rather than keep it.
Renderer& Window::renderer() {
    if (renderer_) return *renderer_;
    return nullRenderer_;
}

// Only differences between two readings mean anything. The counter's frequency is fixed while the
// system runs, so it is read once.
double Window::seconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

// Rounds up to whole milliseconds, so 0.0042 s waits 5 ms. One call sleeps at most a second, and
// the negated test also turns away NaN.
void Window::sleep(double s) {
    if (!(s > 0)) return;
    SDL_Delay(static_cast<Uint32>(std::ceil(std::min(s, 1.0) * 1000.0)));
}

void Window::waitEvents(double timeoutSeconds) {
    if (!isOpen()) {
        sleep(timeoutSeconds);
        return;
    }
    // With a null event SDL leaves what arrived in its queue, for pumpEvents() to read. Rounding
    // up keeps a short wait such as 0.0004 s from becoming 0 ms, which would not wait at all.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::max(0.0, timeoutSeconds) * 1000.0)));
}

void Window::pollInput(FrameInput& in) {
    pumpEvents();
    queue_.take(in);
}

void Window::pumpEvents() {
    if (!isOpen()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

// Reads SDL's own keyboard state, which is as fresh as the last pumping of events, not the step
// last taken from the queue.
bool Window::keyHeld(int scancode) const {
    if (!isOpen() || scancode < 0 || scancode >= key::kCount) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return state && scancode < count && state[scancode] != 0;
}

// The fit is worked out anew at each call, so a resized window needs no extra handling. Input must
// be in window units, not pixels.
Vec2 Window::toCanvas(float windowX, float windowY) const { return canvasFit().windowToCanvas({windowX, windowY}); }

// Several events can report the same change, such as hidden and minimised; only a real change goes
// on, so the queue does not get two pauses in a row.
void Window::setMinimised(bool on) {
    if (on == minimised_) return;
    minimised_ = on;
    if (on) queue_.paused();
    else queue_.resumed();
}

void Window::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            queue_.quit();
            break;
        // Going to the background on a phone counts as being minimised, so idle() covers both.
        case SDL_APP_WILLENTERBACKGROUND:
            setMinimised(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setMinimised(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    queue_.quit();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The release of a held button may go to another window.
                    queue_.releasePointer();
                    queue_.focusLost();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    queue_.focusGained();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    setMinimised(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    setMinimised(false);
                    break;
                // Another display may have another refresh rate.
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    updateRefreshPeriod();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat of a held key is not a new press.
            if (e.key.repeat) break;
            // F11 is handled here and still goes into the queue like other keys.
            if (e.key.keysym.scancode == SDL_SCANCODE_F11) toggleFullscreen();
            queue_.keyDown(e.key.keysym.scancode);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL made from touches are dropped here as well, whatever became of
            // the hint; the finger events carry the tap. Only the left button counts as a pointer.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            queue_.mouseDown(toCanvas(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            queue_.mouseUp(toCanvas(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            queue_.mouseMove(toCanvas(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The mirror case: touches made from the mouse are already handled as mouse events.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Finger positions come normalised to the window.
            Vec2 p = toCanvas(e.tfinger.x * float(width()), e.tfinger.y * float(height()));
            if (e.type == SDL_FINGERDOWN) queue_.fingerDown(e.tfinger.fingerId, p);
            else if (e.type == SDL_FINGERUP) queue_.fingerUp(e.tfinger.fingerId, p);
            else queue_.fingerMove(e.tfinger.fingerId, p);
            break;
        }
        default:
            break;
    }
}

// Falls back to 60 Hz when the window, its display or the rate is unknown; SDL reports an unknown
// rate as 0. A 144 Hz display gives about 0.0069 s.
void Window::updateRefreshPeriod() {
    refreshPeriod_ = 1.0 / 60.0;
    if (!window_) return;
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        refreshPeriod_ = 1.0 / mode.refresh_rate;
}

void Window::toggleFullscreen() { setFullscreen(!isFullscreen()); }

void Window::setFullscreen(bool on) {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::isFullscreen() const {
    // The desktop flag is made of several bits, one shared with plain fullscreen, so the whole
    // mask is compared rather than tested for non-zero.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

int Window::width() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return h;
}

int Window::pixelWidth() const {
    int w = 0, h = 0;
    // Asks the renderer, not the window: on a high-DPI screen the output has more pixels than the
    // window has units.
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return h;
}

CanvasFit Window::canvasFit() const {
    const Vec2 s = size();
    return CanvasFit::fit(s.x, s.y);
}

Vec2 Window::size() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

bool Window::setIcon(const uint8_t* rgba, int width, int height) {
    if (!window_ || !rgba || width <= 0 || height <= 0) return false;
    // The surface only wraps the caller's bytes, with rows packed at width * 4 bytes, so freeing
    // it leaves them alone. The cast is there because SDL takes a non-const pointer; the pixels
    // are not written.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
    return true;
}

bool Window::setClipboardText(const std::string& text) { return videoStarted_ && SDL_SetClipboardText(text.c_str()) == 0; }

std::string Window::clipboardText() const {
    if (!videoStarted_ || !SDL_HasClipboardText()) return {};
    // SDL allocates this text, so it is copied and then given back with SDL_free, which accepts
    // null.
    char* t = SDL_GetClipboardText();
    std::string s = t ? t : "";
    SDL_free(t);
    return s;
}

}  // namespace eng

namespace eng {

void Window::setScreenNeverSleeps(bool on) {
    // neverSleeps_ starts at -1, which matches neither 0 nor 1, so the first call with video
    // running reaches SDL even for false. Repeats of the same value stop here, and a call made
    // before video starts is not remembered.
    if (!videoStarted_ || neverSleeps_ == int(on)) return;
    neverSleeps_ = int(on);
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

}  // namespace eng
