#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace twq {

// What the command line asks of one run of the game.
struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string script;
    std::string dataDir;      // empty: $XDG_DATA_HOME/twirqs (or ~/.local/share/twirqs)
    bool freshData = false;   // start from an empty data directory (scenario tests)
    std::string gameDataDir;  // where game.json lives; empty: the built-in data folder
    std::optional<uint64_t> seed;
    int windowWidth = 540, windowHeight = 810;
    bool fullscreen = false;
    bool offline = false;
    bool dev = false;
    std::string font;
    bool mute = false;
    std::string screenshot;
    double screenshotAt = 0;
    long frames = -1;         // end after this many frames; -1: no end
    long measureFrames = -1;  // window: CPU and memory over this many drawn frames of a run
    bool vsync = true;
    bool autoplay = false;
    // Not from the command line: no threads (the browser build), so the stored settings are saved
    // by the loop between frames.
    bool mainThreadSaves = false;
    // Not from the command line: the browser page's ?scores, the score server on the page's own
    // origin (what make serve runs) when game.json names none.
    bool scoresFromPage = false;
    std::string record;           // write a replay of this run here
    std::string replay;           // play this replay instead of taking input
    bool scriptCommands = false;  // the replay is a scenario script's recording: play its commands
    std::string icon;             // write the game's icon as a PNG here, then end
    int iconSize = 256;
    std::string shareLink;  // print the link of this kept replay (a run of the player's own), then end
    std::string shareCard;  // after a replay or script, the share card of its last run here
    std::string dailySeed;  // print the daily run's seed of this YYYY-MM-DD date, then end

    // Reads argv; on a fault, `error` says what is wrong.
    static std::optional<AppOptions> parse(int argc, char** argv, std::string& error);
    static const char* usage();
};

}  // namespace twq
