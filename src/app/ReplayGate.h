#pragma once
#include <string>
#include <string_view>

#include "engine/backend/Replay.h"

namespace twq {

// What a replay may hold before it is played: the single check every replay passes, from a file,
// a link or a server. A replay from outside holds only what a run needs: the seed, the settings
// and stored settings at the start, the frames' input, app and clock events and clipboard
// answers, and the end to check; anything else is refused before a frame plays. The recording of
// a scenario script also holds the script's commands that change the game's surroundings
// (network, services, adverts, links, stored settings, messages by name); only a replay taken as
// one (--script-commands) plays them.
//
// The `set` lines and the end's fields are tables (ReplayGate.cpp): a new header line is a row.
class ReplayGate {
public:
    enum class Origin { Outside, ScriptRecording };

    explicit ReplayGate(Origin origin = Origin::Outside) : origin_(origin) {}

    // The header and the end: each setting known, once, with a value it takes; the end's check
    // has every field, each of its kind. Asked after the events (a replay of the rules before the
    // wide arrangement passes only if none of them turned the screen wide).
    bool header(const eng::Replay& replay, std::string& error) const;
    // One event, as it is read (the reader puts the line in front of `why`).
    bool event(const eng::ReplayEvent& e, std::string& why) const;
    // Header and every event of a replay in memory.
    bool whole(const eng::Replay& replay, std::string& error) const;

    Origin origin() const { return origin_; }

private:
    Origin origin_;
    // Whether an event so far has turned the screen wide.
    mutable bool turnedWide_ = false;
};

}  // namespace twq
