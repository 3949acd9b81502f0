#pragma once
// A named state of an animator: a short clip of keyframed tracks and timed events, played once
// (then holding its last pose, or going on to `next`) or looping. An event sends a message by name
// to the animator's object when the clip's time passes it, as "AnimEnd" at the end of a countdown.
#include <string>
#include <vector>

#include "engine/core/Name.h"
#include "engine/ui/AnimTrack.h"

namespace eng {

struct AnimEvent {
    float time = 0;
    std::string message;
    uint64_t hash = 0;
};

struct AnimState {
    std::string name;
    float length = 0;  // seconds at speed 1
    bool loop = false;
    std::string next;  // played when a non-looping state ends; empty: hold the last pose
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // in time order

    AnimTrack& track(AnimProperty p, std::string target = {}) {
        AnimTrack t;
        t.property = p;
        t.target = std::move(target);
        tracks.push_back(std::move(t));
        return tracks.back();
    }
    AnimState& event(float time, std::string message) {
        AnimEvent e;
        e.time = time;
        e.hash = Name::hashOf(message);
        e.message = std::move(message);
        auto it = events.begin();
        while (it != events.end() && it->time <= time) ++it;
        events.insert(it, std::move(e));
        return *this;
    }
};

}  // namespace eng
