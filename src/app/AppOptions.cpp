/*
 * Turns the command line into an AppOptions value or a message saying what is wrong. The parser
 * first walks the arguments from left to right, checking each value as it is read, and then checks
 * the combinations once all options are known, so their order on the line does not matter. Nothing
 * is carried out here: options such as help or the icon are only recorded for the caller.
 */
#include "src/app/AppOptions.h"

#include <cstdlib>
#include <string_view>

#include "src/daily/DailySeed.h"

namespace twq {

// Kept by hand alongside parse: a new option, default or range has to be changed in both.
const char* AppOptions::usage() {
    return "Usage: twirqs [options]\n"
           "  --help                 this text\n"
           "  --version              the version\n"
           "  --data-dir DIR         where the stored settings live\n"
           "  --game-data DIR        where game.json is read from\n"
           "  --seed N               the random seed\n"
           "  --window WxH           window size (default 540x810)\n"
           "  --fullscreen           start in fullscreen (F11 toggles)\n"
           "  --vsync off            do not wait for the display\n"
           "  --offline              no network reachable\n"
           "  --dev                  development shortcuts\n"
           "  --font FILE            a TrueType font for all text\n"
           "  --mute                 no sound device\n"
           "  --autoplay             a built-in player steers the ball\n"
           "  --frames N             end after N frames (prints first-frame MS)\n"
           "  --measure N            window: CPU time and resident memory over N drawn frames\n"
           "                         from the first frame of a run, then quit\n"
           "  --headless             no window\n"
           "  --script FILE          run a scenario script (headless)\n"
           "  --fresh-data           start from an empty data directory\n"
           "  --screenshot FILE --at SECONDS   headless: write a PNG of the frame at that game time\n"
           "                         (with --script: taken while the script runs)\n"
           "  --record FILE          write a replay of this whole session (headless: the final state is the last line)\n"
           "  --replay FILE          play a replay, in a window or --headless (checks that it ends the same)\n"
           "  --script-commands      with --replay: a scenario script's recording, whose script commands\n"
           "                         play too (a replay from outside holds none)\n"
           "  --icon FILE [--icon-size N]      write the game's icon as an N-pixel PNG (default 256)\n"
           "  --share-card FILE      with --replay or --script: the share card of its last run, as a PNG\n"
           "  --share-link FILE      print the link (#run=...) that plays this run replay in the page or with --replay\n"
           "  --daily-seed YYYY-MM-DD          print the daily run's seed of that UTC day\n"
           "The best run of each mode and speed is kept as a replay of that run alone in DATA-DIR/replays.\n"
           "\n"
           "Keys in the window:\n"
           "  click, touch           tap\n"
           "  Space, Enter           the shown panel's main button (Ready, NO THANKS, COOL, OK);\n"
           "                         with no panel up, a tap\n"
           "  Escape                 back: pause, close a panel, twice on the menu to quit\n"
           "  F11                    fullscreen\n";
}

// The first fault ends the parse with nullopt and a message, and the options read so far are
// dropped; on success, error is left untouched. A repeated option overrides the earlier one, so
// "--seed 1 --seed 2" leaves 2.
std::optional<AppOptions> AppOptions::parse(int argc, char** argv, std::string& error) {
    AppOptions o;
    auto number = [&](const char* s, double& out) {
        char* end = nullptr;
        out = std::strtod(s, &end);
        // The number has to reach the end of the text: "12x" stops at the x and is refused.
        return end && *end == 0;
    };
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves i on to the value, so it may be called only once per option. The next argument is
        // taken whatever it looks like: "--script --headless" reads "--headless" as the script's
        // name. At the end of the line it sets the error itself, and the callers just return.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        double num = 0;
        // Help and version do not cut the parse short, so a fault further along the line is still
        // reported.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fresh-data") o.freshData = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--offline") o.offline = true;
        else if (a == "--dev") o.dev = true;
        else if (a == "--mute") o.mute = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--script-commands") o.scriptCommands = true;
        else if (a == "--script" || a == "--data-dir" || a == "--game-data" || a == "--font" || a == "--screenshot" ||
                 a == "--record" || a == "--replay" || a == "--icon" || a == "--share-card" || a == "--share-link") {
            const char* v = value();
            if (!v) return std::nullopt;
            // An empty string in these fields means that the option was not given, and the checks
            // after the loop rely on that; an empty name would otherwise pass for no option at
            // all.
            if (*v == 0 && (a == "--record" || a == "--replay" || a == "--icon" || a == "--share-card" || a == "--share-link")) {
                error = std::string(a) + " needs a file name";
                return std::nullopt;
            }
            // The last branch takes what is left, which is --screenshot. An option added to the
            // condition above needs its own branch here, or its value ends up as the screenshot's
            // name.
            if (a == "--script") o.script = v;
            else if (a == "--record") o.record = v;
            else if (a == "--replay") o.replay = v;
            else if (a == "--icon") o.icon = v;
            else if (a == "--share-card") o.shareCard = v;
            else if (a == "--share-link") o.shareLink = v;
            else if (a == "--data-dir") o.dataDir = v;
            else if (a == "--game-data") o.gameDataDir = v;
            else if (a == "--font") o.font = v;
            else o.screenshot = v;
        } else if (a == "--daily-seed") {
            const char* v = value();
            if (!v) return std::nullopt;
            // The parsed date serves only as a check; the text itself is kept, and the seed is
            // worked out elsewhere.
            if (!DailySeed::parse(v)) {
                error = "--daily-seed needs a date as YYYY-MM-DD (1970 to 9999)";
                return std::nullopt;
            }
            o.dailySeed = v;
        } else if (a == "--seed") {
            const char* v = value();
            if (!v) return std::nullopt;
            char* end = nullptr;
            unsigned long long s = std::strtoull(v, &end, 10);
            // end points at the first character not read, so "12abc" is refused while "12" leaves
            // it on the closing zero.
            if (!end || *end) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--measure") {
            const char* v = value();
            if (!v) return std::nullopt;
            // The range is tested before the cast to long, so the cast cannot overflow. Fractions
            // are cut off: 2.7 measures 2 frames, while 0.5 is refused for being below 1.
            if (!number(v, num) || num < 1 || num > 1e7) {
                error = "--measure needs a number of frames from 1 to 10000000";
                return std::nullopt;
            }
            o.measureFrames = long(num);
        } else if (a == "--at" || a == "--frames") {
            const char* v = value();
            if (!v) return std::nullopt;
            // Zero is allowed and differs from leaving the option out: frames starts at -1, so
            // "--frames 0" counts as given in the replay check below.
            if (!number(v, num) || num < 0) {
                error = std::string(a) + " needs a number of at least 0";
                return std::nullopt;
            }
            if (a == "--at") o.screenshotAt = num;
            else o.frames = long(num);
        } else if (a == "--icon-size") {
            const char* v = value();
            if (!v) return std::nullopt;
            int n = 0;
            // Both ends of the range are allowed, and n starts at 0, which lies outside it.
            if (std::sscanf(v, "%d", &n) != 1 || n < 16 || n > 1024) {
                error = "--icon-size needs a number of pixels from 16 to 1024";
                return std::nullopt;
            }
            o.iconSize = n;
        } else if (a == "--window") {
            const char* v = value();
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            // Both sides have to be read: "540x810" gives 2 values, while "540" gives 1 and is
            // refused. The limits of 100 and 10000 are themselves allowed, and the fields are
            // written only once both sides have passed.
            if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 100 || h < 100 || w > 10000 || h > 10000) {
                error = "--window needs WxH, for example 540x810";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--vsync") {
            const char* v = value();
            if (!v) return std::nullopt;
            std::string_view s = v;
            // The view compares the characters; comparing the bare pointer with a literal would
            // compare addresses.
            if (s != "on" && s != "off") {
                error = "--vsync takes on or off";
                return std::nullopt;
            }
            o.vsync = s == "on";
        } else {
            // Also catches a bare word without dashes, since no argument is taken by position.
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    // Each test asks whether an option was given, not what it holds: seed is an optional, so even
    // "--seed 0" clashes, and frames clashes from 0 up. Options about the window or the sound,
    // such as --window and --mute, stay allowed with a replay.
    if (!o.replay.empty()) {
        // A replay brings its own seed, settings and input.
        if (!o.script.empty() || !o.record.empty() || !o.screenshot.empty() || o.autoplay || o.seed || o.dev || o.offline ||
            o.freshData || o.frames >= 0) {
            error =
                "--replay plays what was recorded: it takes no --script, --record, --screenshot, --autoplay, "
                "--seed, --dev, --offline, --fresh-data or --frames";
            return std::nullopt;
        }
    }
    // Has no effect of its own, so it is refused without a replay instead of being passed over
    // silently.
    if (o.scriptCommands && o.replay.empty()) {
        error = "--script-commands goes with --replay";
        return std::nullopt;
    }
    // The card shows a run that was played, so one of the two sources of a run has to be named.
    if (!o.shareCard.empty() && o.replay.empty() && o.script.empty()) {
        error = "--share-card draws the last run of a --replay or a --script";
        return std::nullopt;
    }
    // Set after the checks, so a share card, a script or a screenshot runs without a window even
    // when --headless is not given. A plain --replay keeps the choice made on the command line.
    if (!o.shareCard.empty()) o.headless = true;
    if (!o.script.empty() || !o.screenshot.empty()) o.headless = true;
    return o;
}

}  // namespace twq
