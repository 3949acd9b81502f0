#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace twq {

// One run as the pace mark and the ghost ball read it: where the ball was after every frame of
// play and the score at the end of every whole second. Kept beside each kept replay (same name,
// .track), written as the run is played, so it needs no second simulation and outlives a new
// version whose rules would play the replay another way. The file is text:
//
//     twirqs-track 1
//     run <mode> normal|fast <final score> <frames>
//     scores <score after 1 s> <after 2 s> ...
//     <x> <y>                      one line per frame of play, floats exactly as the game had them
//     sum <16 hex digits>          FNV-1a 64 of every byte before this line
//
// A file that is cut, damaged or lies about its sizes is refused whole.
struct RunTrack {
    static constexpr int kFormat = 1;
    static constexpr std::string_view kMagic = "twirqs-track";
    static constexpr int kFramesPerSecond = 60;
    // A day of play; larger files are refused unread.
    static constexpr uint64_t kMaxFrames = 60ull * 60 * 60 * 24;
    static constexpr std::uintmax_t kMaxFileBytes = 160u << 20;

    int mode = 0;
    bool fast = false;
    int finalScore = 0;
    std::vector<eng::Vec2> ball;  // one per frame of play
    std::vector<int> scores;      // scores[i]: the score after i + 1 whole seconds of play

    // The score this run had after `frame` frames of play: the one of the last whole second,
    // the final score once the run is over.
    int scoreAt(uint64_t frame) const;

    std::string toText() const;
    static std::optional<RunTrack> parse(std::string_view text, std::string& error);
    static std::optional<RunTrack> load(const std::filesystem::path& file, std::string& error);

    // replays/best-classic-normal.replay -> replays/best-classic-normal.track.
    static std::filesystem::path besideReplay(const std::filesystem::path& replay);
};

}  // namespace twq
