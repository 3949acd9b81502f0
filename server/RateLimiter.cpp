/*
 * Charges one token per allowed request and works out each refill from the time passed when the
 * caller returns, with no timer.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace twq::server {

bool RateLimiter::allow(const std::string& who, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    if (buckets_.size() > 4096 && nowMs - lastSweep_ > 1000) {
        lastSweep_ = nowMs;
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            // A full bucket equals a new one, so dropping it changes no answer.
            if (it->second.tokens + double(nowMs - it->second.at) * perMs_ >= burst_) it = buckets_.erase(it);
            else ++it;
        }
    }
    auto [it, fresh] = buckets_.try_emplace(who, Bucket{burst_, nowMs});
    Bucket& b = it->second;
    if (!fresh) {
        // At 60 per minute, 500 ms adds 0.5 tokens; a clock that went back adds none.
        b.tokens = std::min(burst_, b.tokens + double(std::max<int64_t>(0, nowMs - b.at)) * perMs_);
        b.at = nowMs;
    }
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

}  // namespace twq::server
