#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/FrameInput.h"
#include "engine/prefs/PrefStore.h"

namespace eng {

// One thing that came from outside during a recorded stretch of frames.
struct ReplayEvent {
    enum class Kind : uint8_t {
        Input,      // the frame's input, when it differs from a quiet frame's
        Clock,      // the wall clock reads `utc` during this frame
        Clipboard,  // the answer of the next copy to the clipboard
        Command,    // a change to the app's surroundings before the frame (the app reads `text`)
        Screen,     // the screen's shape from this frame on (`screen`)
    };
    uint64_t frame = 0;  // 0 is the first frame
    Kind kind = Kind::Input;
    FrameInput input;
    int64_t utc = 0;
    bool copied = false;
    std::string text;
    // Window width and height, then the safe area's insets: top, right, bottom, left.
    float screen[6] = {640, 960, 0, 0, 0, 0};
};

// What it takes to play a stretch of frames again, and its file.
//
// A run is a pure function of the seed, the stored settings at its first frame and what came from
// outside frame by frame, so that is all a replay holds. The file is text, one line each:
//
//     twirqs-replay 1
//     version 0.1.0                    the program that recorded it
//     rules 2                          optional: the game's rules version that recorded it
//     seed 42
//     run MODE SPEED                   optional: the replay holds one run, from its own start
//     daily YYYY-MM-DD                 optional: that run is the day's daily run
//     autoplay                         optional: the built-in player played (part of) the
//                                      run; in a whole session, it plays from the first frame
//     start FRAME TIME UNSCALED PHASE  with run: the engine's clocks at the run's first frame
//     set KEY VALUE                    the app's own settings (any number)
//     prefs {"currency":140}           the stored settings at the first frame
//   (in a run replay every frame below counts from the run's first frame, which is 0)
//     <frame> in <flags> <x> <y>       a frame whose input is not quiet: flags are letters of
//                                      d(own) u(p) h(eld) k(ey press) b(ack) l(ost focus)
//                                      f(ocus) p(ause) r(esume) q(uit), or - for none
//     <frame> clock <utc>
//     <frame> clipboard 0|1
//     <frame> cmd <text>               a scenario script's command (also at frame <frames>:
//                                      given after the last frame); never in a replay from outside
//     watch <frame>                    optional: where the part worth watching starts
//     end <frames> <json object>       frames played, and the state the app checks at the end
//     sum <16 hex digits>              FNV-1a 64 of every byte before this line
//
// A quiet frame has no events: the pointer stays held or not, where it was. The checksum makes a
// cut or damaged file fail as such instead of playing something else.
//
// A replay may come from outside (a link, a server, a damaged disk), so everything it holds is
// bounded: the file's size, each line's length, the numbers (frames, clock, pointer), and the JSON
// of the stored settings and of the end, which is flat (a value inside is never an object or list).
// A file is read as a stream (ReplayReader), so checking one costs little memory whatever its size.
// The engine's clocks where a run replay begins (see Engine::Clocks).
struct ReplayStart {
    uint64_t frame = 0;
    double time = 0, unscaledTime = 0, fixedPhase = 0;
    bool operator==(const ReplayStart&) const = default;
};

struct Replay {
    static constexpr int kFormat = 1;
    static constexpr std::string_view kMagic = "twirqs-replay";
    // Larger files are refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
    // A longer line is refused (the stored settings are the longest a recording writes).
    static constexpr std::size_t kMaxLineBytes = 1u << 20;
    // A day of play at 60 frames a second: an end claiming more is refused rather than played
    // for ever.
    static constexpr uint64_t kMaxFrames = 60ull * 60 * 60 * 24;
    // The wall clock in whole seconds, 0 to 2^40 (as scripts have it): well past any real date, and
    // far from where the game's time sums would overflow.
    static constexpr int64_t kMaxClock = int64_t(1) << 40;
    // A pointer position on either axis, as scripts have it.
    static constexpr float kMaxCoordinate = 1'000'000.0f;
    static constexpr float kMaxScreenSide = 100'000.0f;
    // The checksum before any byte.
    static constexpr uint64_t kChecksumStart = 14695981039346656037ull;

    std::string version;
    std::optional<int> rules;
    uint64_t seed = 0;
    // A run replay: its mode and speed as the app names them (both empty for a whole session).
    std::string runMode, runSpeed;
    std::string daily;      // the day of a daily run, YYYY-MM-DD, else empty
    bool autoplay = false;  // the built-in player played
    std::optional<ReplayStart> start;
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<std::pair<std::string, PrefValue>> prefs;
    std::vector<ReplayEvent> events;  // in the order they happened, frames never decreasing
    std::optional<uint64_t> watchFrom;
    uint64_t frames = 0;
    nlohmann::json check = nlohmann::json::object();

    bool isRun() const { return !runMode.empty(); }
    // The value of a `set` line, or def.
    std::string setting(std::string_view key, std::string_view def = {}) const;

    std::string toText() const;
    // Reads a replay, every event into `events`. A file of another version is refused when
    // `version` is not empty and differs. On a fault, `error` says what is wrong in words a player
    // can act on, with the file's own bytes made printable.
    static std::optional<Replay> parse(std::string_view text, std::string_view version, std::string& error);
    static std::optional<Replay> load(const std::filesystem::path& file, std::string_view version, std::string& error);

    // One event line as the file has it (without its line break), and back. parseEvent checks
    // everything one line can: the kind, the flags, the numbers and their bounds; `what` says
    // what is wrong.
    static void appendEvent(std::string& out, const ReplayEvent& e);
    static bool parseEvent(std::string_view line, ReplayEvent& e, std::string& what);
    // A JSON object whose values are not objects or lists, or nothing (the depth is checked before
    // the parser sees it).
    static std::optional<nlohmann::json> parseFlatObject(std::string_view text);

    // FNV-1a 64 of `bytes`, going on from `h`.
    static uint64_t checksum(std::string_view bytes, uint64_t h = kChecksumStart);
};

}  // namespace eng
