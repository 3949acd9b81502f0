#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace eng {

// The running timed sequences. Each belongs to a component and may carry the name it was started by.
class Sequences {
public:
    struct Clock {
        uint64_t frame;
        double time;
        double unscaledTime;
    };

    explicit Sequences(size_t reserve = 256);
    ~Sequences();
    Sequences(const Sequences&) = delete;
    Sequences& operator=(const Sequences&) = delete;

    // Runs the sequence to its first wait at once, then keeps it until it ends.
    void start(Handle owner, uint64_t nameHash, Sequence seq);
    void stop(Handle owner, uint64_t nameHash);
    void stopAll(Handle owner);
    void stopEverything();
    size_t count() const;

    // Resumes every sequence whose wait is over.
    void resumeDue(const Clock& now);

private:
    struct Entry {
        Handle owner;
        uint64_t name = 0;
        Sequence::Handle h;
        bool stopped = false;
    };
    static bool ready(Sequence::Handle h, const Clock& now);
    // Resumes h (or the innermost nested sequence it waits on); true when h has ended.
    static bool step(Sequence::Handle h, const Clock& now);
    void sweep();

    std::vector<Entry> entries_;
    std::vector<Sequence::Handle> destroyed_;  // scratch for sweep
    int running_ = 0;                          // depth of resumeDue/start; entries are only erased at depth 0
    bool dirty_ = false;
};

}  // namespace eng
