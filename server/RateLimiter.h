#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace twq::server {

// Requests allowed per key (a player's key hash or an address): a bucket of `burst` that refills at
// `perMinute`. Buckets that are full again are forgotten, so the table stays as large as the set
// of recent callers. Per server: several servers behind one proxy each keep their own.
class RateLimiter {
public:
    RateLimiter(double perMinute, double burst) : perMs_(perMinute / 60000.0), burst_(burst) {}
    // True when the caller may go on; takes one from its bucket.
    bool allow(const std::string& who, int64_t nowMs);

private:
    struct Bucket {
        double tokens;
        int64_t at;
    };
    double perMs_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    int64_t lastSweep_ = 0;
};

}  // namespace twq::server
