/*
 * Carries calls and events between the game and the page's script. Outgoing calls are thin
 * wrappers over the imported twq_page_* functions; incoming ones arrive at the exported twq_on_*
 * functions, which pass them to the current WebPage and drop them when there is none. Pointer and
 * key events go into the input queue, pointer positions being mapped first through the canvas size
 * last measured by syncCanvasSize(). Hiding and showing also set a flag that filters out repeated
 * events.
 */
#include "engine/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace eng {

extern "C" {
void twq_page_install(int wantAudio);
void twq_page_canvas_size(float* out);
int twq_page_hidden();
void twq_page_shown();
void twq_page_quit();
char* twq_page_query();
int twq_page_online();
int twq_page_copy_text(const char* text);
int twq_page_share(const char* text, const char* link);
void twq_page_vibrate(int milliseconds);
char* twq_page_hash();
char* twq_page_take_watch();
int twq_page_watch(const char* file);
void twq_page_leave_replay();
void twq_page_line(const char* text);
}

WebPage* WebPage::current_ = nullptr;

WebPage::WebPage() { current_ = this; }

WebPage::~WebPage() {
    // A newer page may have registered itself since, and its registration must survive this one's
    // end.
    if (current_ == this) current_ = nullptr;
}

void WebPage::install(bool wantSound) {
    twq_page_install(wantSound ? 1 : 0);
    // Starts from the page's present state, since appEvent() ignores a hide or show that agrees
    // with hidden_.
    hidden_ = twq_page_hidden() != 0;
    syncCanvasSize();
}

void WebPage::syncCanvasSize() {
    // The page fills in CSS width and height, then drawing buffer width and height, then the four
    // insets.
    float size[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    twq_page_canvas_size(size);
    // An empty canvas keeps the last good CSS size, so pointer mapping and the screen shape do not
    // work from zero.
    if (size[0] > 0 && size[1] > 0) {
        cssWidth_ = size[0];
        cssHeight_ = size[1];
    }
    for (int i = 0; i < 4; ++i) insets_[i] = size[4 + i];
    pixelWidth_ = static_cast<int>(size[2]);
    pixelHeight_ = static_cast<int>(size[3]);
}

ScreenShape WebPage::screenShape() const {
    return ScreenShape::of(cssWidth_, cssHeight_, insets_[0], insets_[1], insets_[2], insets_[3]);
}

void WebPage::firstFrameShown() {
    if (shown_) return;
    shown_ = true;
    twq_page_shown();
}

void WebPage::quit() { twq_page_quit(); }

std::string WebPage::query() {
    char* q = twq_page_query();
    std::string s = q ? q : "";
    // The returned C string belongs to the caller, so it is freed once copied; free() accepts
    // null.
    std::free(q);
    return s;
}

bool WebPage::online() { return twq_page_online() != 0; }

bool WebPage::copyText(const std::string& text) { return twq_page_copy_text(text.c_str()) != 0; }

bool WebPage::share(const std::string& text, const std::string& link) { return twq_page_share(text.c_str(), link.c_str()) != 0; }

void WebPage::vibrate(int milliseconds) { twq_page_vibrate(milliseconds); }

namespace {

std::string taken(char* text) {
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

}  // namespace

std::string WebPage::hash() { return taken(twq_page_hash()); }

std::string WebPage::takeWatchRequest() { return taken(twq_page_take_watch()); }

bool WebPage::watch(const std::string& file) { return twq_page_watch(file.c_str()) != 0; }

void WebPage::leaveReplay() { twq_page_leave_replay(); }

void WebPage::line(const std::string& text) { twq_page_line(text.c_str()); }

void WebPage::pointer(int kind, bool touch, int id, float x, float y) {
    Vec2 p = canvasFit().windowToCanvas({x, y});
    if (touch) {
        // Kind 0 is a press, 1 a release, and any other value a move.
        if (kind == 0) queue_.fingerDown(id, p);
        else if (kind == 1) queue_.fingerUp(id, p);
        else queue_.fingerMove(id, p);
    } else {
        if (kind == 0) queue_.mouseDown(p);
        else if (kind == 1) queue_.mouseUp(p);
        else queue_.mouseMove(p);
    }
}

void WebPage::key(int scancode) { queue_.keyDown(scancode); }

void WebPage::appEvent(int kind) {
    switch (kind) {
        case 1:  // hidden: as a phone app sent to the background
            if (hidden_) return;
            hidden_ = true;
            // The queue gets its events before the handler runs, because the handler is asked for
            // a step at once and that step has to find the pointer released and the pause queued.
            queue_.releasePointer();
            queue_.focusLost();
            queue_.paused();
            if (onAppEvent_) onAppEvent_(true);
            break;
        case 2:  // shown again
            if (!hidden_) return;
            hidden_ = false;
            queue_.resumed();
            queue_.focusGained();
            if (onShown_) onShown_();
            break;
        case 3:  // going away: what is stored must be saved now
            // hidden_ stays as it is, so a hide event that follows is still acted on.
            if (onAppEvent_) onAppEvent_(false);
            break;
        case 4:  // the window lost focus
            queue_.releasePointer();
            break;
        default:
            break;
    }
}

}  // namespace eng

extern "C" {

EMSCRIPTEN_KEEPALIVE void twq_on_pointer(int kind, int touch, int id, float x, float y) {
    if (eng::WebPage* page = eng::WebPage::current()) page->pointer(kind, touch != 0, id, x, y);
}

EMSCRIPTEN_KEEPALIVE void twq_on_key(int scancode) {
    if (eng::WebPage* page = eng::WebPage::current()) page->key(scancode);
}

EMSCRIPTEN_KEEPALIVE void twq_on_app(int kind) {
    if (eng::WebPage* page = eng::WebPage::current()) page->appEvent(kind);
}

}  // extern "C"
