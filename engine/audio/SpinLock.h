#pragma once
#include <atomic>

namespace eng {

// A lock for a few hundred bytes of copying between the game thread and the audio thread. Both
// sides hold it for well under a microsecond, so spinning beats a mutex that could put the audio
// thread to sleep; the audio thread uses tryLock and never waits at all.
class SpinLock {
public:
    void lock() {
        while (locked_.exchange(true, std::memory_order_acquire))
            while (locked_.load(std::memory_order_relaxed)) relax();
    }
    // Gives up after the given number of spins.
    bool tryLock(int spins) {
        for (int i = 0; i <= spins; ++i) {
            if (!locked_.load(std::memory_order_relaxed) && !locked_.exchange(true, std::memory_order_acquire)) return true;
            relax();
        }
        return false;
    }
    void unlock() { locked_.store(false, std::memory_order_release); }

private:
    static void relax() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
        asm volatile("yield");
#endif
    }

    std::atomic<bool> locked_{false};
};

}  // namespace eng
