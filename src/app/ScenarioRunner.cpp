/*
 * Plays the commands of a parsed script against the game app, one after another. run() hands them
 * to execute(), whose return value says whether the script goes on, while failures_ separately
 * counts what went wrong and settles the exit code. Commands that let time pass end up in frame(),
 * which adds the pointer state kept between commands, steps the app, writes the page links again
 * and notices a quit. A replay enters through apply() instead, so both ways share the same command
 * code.
 */
#include "src/app/ScenarioRunner.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "engine/backend/OffscreenRenderer.h"
#include "engine/platform/ScriptedAdScreen.h"
#include "engine/platform/ScriptedClock.h"
#include "engine/platform/ScriptedGameServices.h"
#include "engine/platform/ScriptedNetwork.h"
#include "engine/platform/ScriptedUrlOpener.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/InterfaceQuery.h"
#include "src/app/GameApp.h"
#include "src/game/GameController.h"
#include "src/scenario/ScriptedAds.h"
#include "src/scenario/StateCheck.h"
#include "src/scenario/StateDump.h"

namespace twq {

using nlohmann::json;

ScenarioRunner::ScenarioRunner(GameApp& app, std::ostream& out, std::ostream& err) : app_(app), out_(out), err_(err) {}

// To be called before run(), as frame() looks for the request. There is room for one: a second
// call replaces a shot still waiting.
void ScenarioRunner::screenshotAt(std::string path, double seconds) {
    shotPath_ = std::move(path);
    shotAt_ = seconds;
    shotPending_ = true;
}

int ScenarioRunner::run(const ScenarioScript& script) {
    for (const auto& c : script.commands()) {
        if (!execute(c) || quit_) break;
    }
    // A shot still waiting here had a time the script did not reach. It counts as a failure even
    // when the commands themselves all succeeded.
    if (shotPending_) {
        ++failures_;
        err_ << "screenshot: the script ended at game time " << app_.engine().time() << " s, before --at " << shotAt_
             << " s; no screenshot written\n";
    }
    if (quit_) {
        out_ << json{{"quit", true}, {"frame", app_.engine().frameCount()}}.dump() << "\n";
        // What quitting left behind (the reminders it scheduled, the settings it saved).
        dump();
    }
    out_.flush();
    // Several failures still give 1; the count itself is not returned.
    return failures_ ? 1 : 0;
}

// Counts and reports, but does not stop the script. The caller decides that by what it returns: a
// failed expect goes on, an until that ran out of time ends the script.
void ScenarioRunner::fail(const ScenarioCommand& c, const std::string& what) {
    ++failures_;
    err_ << "line " << c.line << ": " << c.verb << c.rest << ": " << what << "\n";
}

void ScenarioRunner::dump() { out_ << StateDump::build(app_.engine()).dump() << "\n"; }

// The input is taken by value, so a command sets just its own event and the pointer fields are
// filled in here.
bool ScenarioRunner::frame(eng::FrameInput in) {
    if (quit_) return false;
    in.pointerPos = pointer_;
    // The frame that presses counts as held too, so the game does not see a press without a hold.
    in.pointerHeld = held_ || in.pointerDown;
    // The time is tested before the step, so the picture is of the frame that follows. The small
    // margin accepts a time just short through rounding, such as 1.9999999999 against 2.
    if (shotPending_ && app_.booted() && app_.engine().time() + 1e-9 >= shotAt_) {
        // Cleared before the attempt: a shot that fails is not tried again on the next frame, and
        // run() does not report it a second time as missing.
        shotPending_ = false;
        std::string error;
        if (!app_.stepAndShoot(in, shotPath_, error)) {
            ++failures_;
            err_ << "screenshot: " << error << "\n";
        }
    } else {
        app_.step(in);
    }
    applyLinks();
    // Comes before the quit test, so the state of the frame that quits is dumped as well.
    if (dumpEvery_) dump();
    if (app_.engine().quitRequested()) {
        quit_ = true;
        return false;
    }
    return true;
}

// The links are static members of GameController that the game may set itself, hence the repeat
// after a frame. The flags tell a link the script set to empty ("none") from one it did not
// mention, which keeps the game's own value.
void ScenarioRunner::applyLinks() {
    if (storeLinkSet_) GameController::GAME_LINK_ANDROID = storeLink_;
    if (socialLinkSet_) GameController::SOCIAL_PAGE_LINK = socialLink_;
}

// Stops early when the game quits. A count of zero runs nothing and succeeds.
bool ScenarioRunner::frames(long n) {
    for (long i = 0; i < n; ++i)
        if (!frame()) return false;
    return true;
}

bool ScenarioRunner::changesSurroundings(const std::string& verb) { return ScenarioScript::changesSurroundings(verb); }

bool ScenarioRunner::apply(const ScenarioCommand& c) {
    if (!changesSurroundings(c.verb)) return false;
    // The result of execute() tells whether a script may go on, not whether the command worked:
    // "ad" with no advert on screen returns true after calling fail(). Comparing the failure count
    // shows the difference.
    int before = failures_;
    execute(c);
    return failures_ == before;
}

bool ScenarioRunner::execute(const ScenarioCommand& c) {
    // A recording keeps what the frames cannot show it; the seed and the stored settings before
    // boot are part of what it starts from. The seed and the built-in player record themselves.
    if (changesSurroundings(c.verb) && c.verb != "seed" && c.verb != "autoplay" && (c.verb != "pref" || app_.booted()))
        app_.recordCommand(c.verb + c.rest);
    const auto& a = c.args;
    eng::Engine& e = app_.engine();
    auto& standIns = e.services().standIns();
    const std::string& v = c.verb;

    if (v == "seed") {
        unsigned long long seed = 0;
        // The results of the number parsers are not looked at here or in most branches below; a
        // number that does not parse leaves the default set just above it.
        ScenarioScript::seedNumber(a[0], seed);
        app_.reseed(seed);
    } else if (v == "pref") {
        // The value is the rest of the line after the key, so a string may hold spaces.
        std::string value = a[2];
        if (a[0] == "str") {
            auto keyPos = c.rest.find(a[1]);
            value = c.rest.substr(keyPos + a[1].size());
            // Blanks around the text go and those inside it stay: " two words " becomes "two
            // words". Blanks alone give an empty string.
            value.erase(0, value.find_first_not_of(" \t"));
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
            e.prefs().setString(a[1], value);
        } else {
            long long n = 0;
            ScenarioScript::wholeNumber(value, INT_MIN, INT_MAX, n);
            e.prefs().setInt(a[1], int(n));
        }
        // Before boot the setting is written out at once, so it is in the store when boot() runs.
        if (!app_.booted()) e.prefs().flush();
    } else if (v == "network") {
        if (standIns.network) standIns.network->setReachable(a[0] == "on");
    } else if (v == "services") {
        if (auto* gs = standIns.gameServices) {
            if (a[0] == "signed-in") gs->setSignedIn(true);
            else if (a[0] == "signed-out") gs->setSignedIn(false);
            else gs->setDefaultSignInAnswer(a[1] == "ok");
        }
    } else if (v == "ads") {
        ScriptedAds::setReady(e.services(), a[0], a[1], a[2] == "ready");
    } else if (v == "link") {
        // The game's pages as a release would set them; the main scene takes them when it is made.
        (a[0] == "store" ? storeLink_ : socialLink_) = a[1] == "none" ? std::string() : a[1];
        (a[0] == "store" ? storeLinkSet_ : socialLinkSet_) = true;
        applyLinks();
    } else if (v == "links") {
        if (standIns.urls) standIns.urls->setRefusing(a[0] == "fail");
    } else if (v == "ad") {
        if (!ScriptedAds::answer(e.services(), a[0])) fail(c, "no advert is on screen");
    } else if (v == "clock") {
        if (auto* clock = standIns.clock) {
            double by = 0;
            long long at = 0;
            // A plus sign moves the clock and may carry a fraction; without one the number is the
            // new time. "+1.5" advances by 1.5, "90" sets the clock to 90.
            if (a[0][0] == '+' && ScenarioScript::realNumber(a[0].substr(1), 0, double(ScenarioScript::kMaxClock), by))
                clock->advance(by);
            else if (ScenarioScript::wholeNumber(a[0], 0, ScenarioScript::kMaxClock, at)) clock->set(at);
        }
    } else if (v == "boot") {
        app_.boot();
    } else if (v == "frames") {
        long long n = 0;
        ScenarioScript::wholeNumber(a[0], 0, ScenarioScript::kMaxFrames, n);
        return frames(long(n));
    } else if (v == "wait") {
        double s = 0;
        ScenarioScript::realNumber(a[0], 0, ScenarioScript::kMaxSeconds, s);
        // Sixty frames make a second, and a part of a frame counts as a whole one: 0.5 gives 30
        // frames, 0.01 gives 0.6 and so 1. The tiny subtraction keeps a product just above a whole
        // number from costing an extra frame.
        return frames(long(std::ceil(s * 60.0 - 1e-9)));
    } else if (v == "until" || v == "expect") {
        size_t n = a.size();
        double maxSeconds = 30;
        // The limit is the last two words after path, operator and value, which is why five are
        // needed. Without it, 30 seconds apply.
        if (v == "until" && n >= 5 && a[n - 2] == "max")
            ScenarioScript::realNumber(a[n - 1], 0, ScenarioScript::kMaxSeconds, maxSeconds);
        const json literal = StateCheck::parseValue(a[2]);
        std::string why;
        // "@PATH" compares with another value of the same state.
        auto check = [&](std::string& whyNot) {
            json state = StateDump::build(app_.engine());
            // A lone "@" has no path after it and is compared as a plain value.
            if (a[2].size() > 1 && a[2][0] == '@') {
                json scratch;
                const json* other = StateCheck::resolve(state, a[2].substr(1), scratch);
                if (!other) {
                    whyNot = a[2].substr(1) + " is absent";
                    return false;
                }
                json expected = *other;
                if (StateCheck::holds(state, a[0], a[1], expected, whyNot)) return true;
                whyNot += ", " + a[2].substr(1) + " is " + expected.dump();
                return false;
            }
            return StateCheck::holds(state, a[0], a[1], literal, whyNot);
        };
        if (v == "expect") {
            // expect boots the game if needed and looks once, without running a frame.
            if (!app_.booted()) app_.boot();
            if (!check(why)) fail(c, why);
            return true;
        }
        long limit = long(std::ceil(maxSeconds * 60.0));
        for (long i = 0;; ++i) {
            // The state is checked before the limit and before stepping, so a condition that
            // already holds costs no frame, and "max 0" still gets one look. The default limit
            // allows 1800 frames. Before boot the check is skipped while frames go by.
            if (app_.booted() && check(why)) return true;
            if (i >= limit) {
                fail(c, "still not so after " + std::to_string(maxSeconds) + " s: " + why);
                return false;  // what follows depends on it
            }
            if (!frame()) return false;
        }
    } else if (v == "tap" || v == "down" || v == "up" || v == "move") {
        // Without a place, the pointer goes to the centre of the canvas.
        pointer_ = {320, 480};
        double x = 0, y = 0;
        const double m = ScenarioScript::kMaxCoordinate;
        // Both numbers must parse and lie within the limit; otherwise the centre set above stays.
        // This goes for "up" too: after a drag it needs a place of its own to release there.
        if (a.size() == 2 && ScenarioScript::realNumber(a[0], -m, m, x) && ScenarioScript::realNumber(a[1], -m, m, y))
            pointer_ = {float(x), float(y)};
        // Moving runs no frame. The game sees the new place with the next one.
        if (v == "move") return true;
        if (v == "tap" || v == "down") {
            eng::FrameInput in;
            in.pointerDown = true;
            held_ = true;
            if (!frame(in)) return false;
        }
        // A tap is two frames, press and then release. held_ drops before the second, so that
        // frame reports the pointer as up.
        if (v == "tap" || v == "up") {
            eng::FrameInput in;
            in.pointerUp = true;
            held_ = false;
            return frame(in);
        }
    } else if (v == "click") {
        if (!app_.booted()) app_.boot();
        eng::Vec2 at;
        std::string why;
        // A target that cannot be clicked is a failure, but the script goes on, with the pointer
        // where it was and no frame run.
        if (!eng::InterfaceQuery::clickPoint(e, a[0], at, why)) {
            fail(c, why);
            return true;
        }
        pointer_ = at;
        eng::FrameInput down;
        down.pointerDown = true;
        held_ = true;
        if (!frame(down)) return false;
        eng::FrameInput up;
        up.pointerUp = true;
        held_ = false;
        return frame(up);
    } else if (v == "key") {
        eng::FrameInput in;
        if (a[0] == "back") in.backKey = true;
        else in.pressKey = true;
        // Space and Enter press for a frame and release on the next.
        if (!frame(in)) return false;
        // The second frame carries no key at all, which is the release. The back key needs just
        // its one frame.
        return a[0] == "back" || frame();
    } else if (v == "app") {
        eng::FrameInput in;
        const std::string& ev = a[0];
        in.focusLost = ev == "blur";
        in.focusGained = ev == "focus";
        in.paused = ev == "pause";
        in.resumed = ev == "resume";
        in.quit = ev == "quit";
        return frame(in);
    } else if (v == "call") {
        // A message by name to a scene object, as another object of the game would send it.
        if (!app_.booted()) app_.boot();
        eng::GameObject* to = e.findAny(a[0]);
        if (!to) {
            fail(c, "no object named " + a[0]);
            return true;
        }
        eng::Arg arg;
        // Without a third word the value is null and the message goes out with a default argument,
        // as it does for a list or an object.
        json value = a.size() == 3 ? StateCheck::parseValue(a[2]) : json();
        std::string text;
        if (value.is_boolean()) arg = eng::Arg(value.get<bool>());
        else if (value.is_number_integer()) arg = eng::Arg(value.get<int>());
        else if (value.is_number()) arg = eng::Arg(value.get<float>());
        else if (value.is_string()) {
            // The argument is made from a view of this string, so the string is declared outside
            // the branch and outlives the call.
            text = value.get<std::string>();
            arg = eng::Arg(std::string_view(text));
        }
        if (!to->sendMessage(eng::Name(a[1]), arg)) fail(c, a[0] + " has no operation " + a[1]);
    } else if (v == "screen") {
        float n[6] = {0, 0, 0, 0, 0, 0};
        // Numbers left out stay 0, and words past the sixth are ignored.
        for (size_t i = 0; i < a.size() && i < 6; ++i) n[i] = std::strtof(a[i].c_str(), nullptr);
        app_.setScreen(eng::ScreenShape::of(n[0], n[1], n[2], n[3], n[4], n[5]));
    } else if (v == "screenshot") {
        // The next frame, drawn offscreen into a PNG at the screen's size: pictures of a state a
        // script has reached.
        if (!app_.booted()) app_.boot();
        eng::OffscreenRenderer renderer(app_.screenPixelWidth(), app_.screenPixelHeight(), app_.options().font);
        if (!renderer.ok()) {
            fail(c, "cannot draw offscreen: " + renderer.error());
            return true;
        }
        e.setRenderer(&renderer);
        bool more = frame();
        // The renderer lives on this stack frame, so the engine must let go of it before the
        // branch returns.
        e.setRenderer(nullptr);
        if (!renderer.savePng(a[0])) fail(c, "cannot write " + a[0]);
        return more;
    } else if (v == "autoplay") {
        app_.setAutoplay(a[0] == "on");
    } else if (v == "dump") {
        if (a.empty()) {
            if (!app_.booted()) app_.boot();
            dump();
        } else {
            // "every" turns on a dump after each frame; another word turns it off.
            dumpEvery_ = a[0] == "every";
        }
    }
    return true;
}

}  // namespace twq
