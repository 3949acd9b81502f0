/*
 * Reads the server's command line into a ServerOptions that starts out with the defaults. parse
 * walks the arguments once, taking bare flags first and treating everything else as a name
 * followed by a value. Numbers go through whole, which checks both form and range, and the first
 * mistake ends the parse with a message in error.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <string_view>

namespace twq::server {

namespace {

// The whole text must be a number: "12x" stops at the x and is refused, as are an empty string and
// a leading plus or space. out can be overwritten even when the result is false, so use it only
// after true.
bool whole(std::string_view s, int64_t lo, int64_t hi, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

}  // namespace

// The defaults quoted here are written by hand, so they must be changed together with the initial
// values in ServerOptions.
const char* ServerOptions::usage() {
    return "usage: twirqs-server [options]\n"
           "  --listen HOST:PORT       where to answer (default 127.0.0.1:8787)\n"
           "  --db URL                 sqlite:FILE (default sqlite:twirqs-scores.db) or postgresql://...\n"
           "  --web DIR                also serve the browser build from DIR\n"
           "  --game-data DIR          where the game's game.json is\n"
           "  --workers N              runs checked at once (default: half the cores)\n"
           "  --queue N                checks waiting in memory (default 64)\n"
           "  --http-threads N         requests answered at once (default 16)\n"
           "  --budget-ms N            time one check may take (default 10000)\n"
           "  --max-minutes N          the longest replay a board takes (default 60)\n"
           "  --daily-grace-ms N       how long a daily board stays open after its day (default 600000)\n"
           "  --quick-ms N             wait this long for a verdict before answering 202 (default 300)\n"
           "  --runs-per-minute N      submissions per player key (default 20)\n"
           "  --requests-per-minute N  requests per address (default 600)\n"
           "  --trust-proxy            the caller is the last address in X-Forwarded-For\n";
}

// An option given twice keeps its last value. --help does not stop the walk, so a mistake after it
// still makes the parse fail.
std::optional<ServerOptions> ServerOptions::parse(int argc, char** argv, std::string& error) {
    ServerOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--check") {
            o.check = true;
            continue;
        }
        if (a == "--trust-proxy") {
            o.trustProxy = true;
            continue;
        }
        // Reached by everything that is not a bare flag, so an unknown option in last place is
        // reported as needing a value, not as unknown.
        if (i + 1 >= argc) {
            error = std::string(a) + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like, even when it starts with dashes; the
        // increment keeps the loop from reading it again as an option.
        std::string_view v = argv[++i];
        int64_t n = 0;
        auto number = [&](int64_t lo, int64_t hi) {
            if (whole(v, lo, hi, n)) return true;
            error = std::string(a) + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
            return false;
        };
        if (a == "--listen") {
            // Split at the last colon, so a host may contain colons: "[::1]:8787" gives the host
            // "[::1]" and port 8787. "localhost" and ":8787" are refused for want of a port or a
            // host.
            auto colon = v.rfind(':');
            if (colon == std::string_view::npos || colon == 0 || !whole(v.substr(colon + 1), 0, 65535, n)) {
                error = "--listen takes HOST:PORT";
                return std::nullopt;
            }
            o.host = std::string(v.substr(0, colon));
            o.port = int(n);
        } else if (a == "--db") o.db = std::string(v);
        else if (a == "--web") o.web = std::string(v);
        else if (a == "--game-data") o.gameData = std::string(v);
        else if (a == "--workers") {
            // 0, the default that stands for half the cores, cannot be given here; leaving the
            // option out is the way to get it. The upper bounds on the int options also keep the
            // casts from losing digits.
            if (!number(1, 256)) return std::nullopt;
            o.workers = int(n);
        } else if (a == "--queue") {
            if (!number(1, 100000)) return std::nullopt;
            o.queue = int(n);
        } else if (a == "--http-threads") {
            if (!number(1, 1024)) return std::nullopt;
            o.httpThreads = int(n);
        } else if (a == "--budget-ms") {
            if (!number(100, 3600000)) return std::nullopt;
            o.budgetMs = n;
        } else if (a == "--max-minutes") {
            if (!number(1, 24 * 60)) return std::nullopt;
            o.maxMinutes = int(n);
        } else if (a == "--daily-grace-ms") {
            if (!number(0, 86400000)) return std::nullopt;
            o.dailyGraceMs = n;
        } else if (a == "--quick-ms") {
            if (!number(0, 60000)) return std::nullopt;
            o.quickMs = n;
        } else if (a == "--runs-per-minute") {
            if (!number(1, 1000000)) return std::nullopt;
            o.runsPerMinute = double(n);
        } else if (a == "--requests-per-minute") {
            if (!number(1, 100000000)) return std::nullopt;
            o.requestsPerMinute = double(n);
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace twq::server
