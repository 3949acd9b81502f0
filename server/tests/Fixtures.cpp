#include "server/tests/Fixtures.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/backend/Replay.h"
#include "src/app/GameApp.h"

namespace twq::server::test {

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a fixture run is: its board, the script that plays it and the replay the game keeps of it.
struct Recipe {
    std::string name;
    std::string board;
    std::string script;
    std::string replay;
};

// A classic run played by the built-in player to `target` points, then left to die.
Recipe classicTo(int target) {
    return {"run-" + std::to_string(target), "classic-normal",
            "pref int keyIsFirstTimeLaunch 1\n"
            "boot\n"
            "until ui.canStartGame == true max 10\n"
            "tap\n"
            "until game.state == \"Playing\" max 2\n"
            "until rings.length >= 1 max 5\n"
            "autoplay on\n"
            "until player.currentScore >= " +
                std::to_string(target) +
                " max 240\n"
                "autoplay off\n"
                "until ball.isDead == true max 60\n"
                "until game.state == \"MainMenu\" max 10\n"
                "until game.isGameStarted == false max 5\n"
                "until ui.canStartGame == true max 10\n",
            "best-classic-normal.replay"};
}

// The classic runs to 6, 12 and 20 points, then the daily entry of 2 January 2027, played with
// no tap at all (its first ring gives a point).
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all = {classicTo(6),
                                            classicTo(12),
                                            classicTo(20),
                                            {"daily-2027-01-02", "daily-2027-01-02",
                                             "pref int keyIsFirstTimeLaunch 1\n"
                                             "pref int lifeTimePlays 2\n"
                                             "pref int RuleCardSeen_classic 1\n"
                                             "clock 1798848000\n"
                                             "boot\n"
                                             "until ui.canStartGame == true max 10\n"
                                             "click modesBtn\n"
                                             "until ui.active.gameModeUI == true max 1\n"
                                             "click DailyBtn\n"
                                             "until ui.canStartGame == true max 10\n"
                                             "tap\n"
                                             "until game.state == \"Playing\" max 2\n"
                                             "until game.isGameStarted == false max 40\n"
                                             "until ui.canStartGame == true max 10\n",
                                             "daily-2027-01-02.replay"}};
    return all;
}

FixtureRun read(const Recipe& r, std::string text) {
    FixtureRun run;
    run.board = r.board;
    std::string error;
    auto replay = eng::Replay::parse(text, "", error);
    if (!replay) throw std::runtime_error("the fixture replay " + r.name + " does not read: " + error);
    run.score = replay->check.value("score", int64_t(-1));
    // The built-in player's taps stand in for a player's: the mark it leaves is taken off, as a
    // player's own run never has it.
    replay->autoplay = false;
    run.replay = replay->toText();
    return run;
}

FixtureRun record(const Recipe& r) {
    auto dir = scratch("fixture-" + r.name);
    std::ofstream(dir / "run.twq") << r.script;
    std::string cmd = std::string("env -u DISPLAY ") + TWIRQS_BINARY + " --headless --script " + (dir / "run.twq").string() +
                      " --data-dir " + (dir / "data").string() + " --fresh-data >" + (dir / "out.txt").string() + " 2>&1";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("the fixture run failed: " + readFile(dir / "out.txt"));
    return read(r, readFile(dir / "data/replays" / r.replay));
}

// What the runs are made from: the game's bytes, its data and the scripts. A build that changes
// none of them (a file touched, a worktree's clock) keeps the runs; any change makes them again.
std::string contentKey() {
    uint64_t h = eng::Replay::checksum(readFile(TWIRQS_BINARY));
    std::error_code ec;
    std::vector<std::filesystem::path> data;
    for (auto& e : std::filesystem::recursive_directory_iterator(twq::GameApp::defaultGameDataDir(), ec))
        if (e.is_regular_file(ec)) data.push_back(e.path());
    std::sort(data.begin(), data.end());
    for (auto& f : data) h = eng::Replay::checksum(f.filename().string() + "\n" + readFile(f), h);
    for (const Recipe& r : recipes()) h = eng::Replay::checksum(r.name + "\n" + r.script, h);
    return std::to_string(h);
}

// Every fixture run, in the order of recipes().
const std::vector<FixtureRun>& allRuns() {
    static const std::vector<FixtureRun> runs = [] {
        // Made once for what they are made from, not once per test program: the test programs of
        // a ctest run share them through a folder in the build tree, one at a time.
        std::filesystem::path cache = TWIRQS_FIXTURE_DIR;
        std::error_code ec;
        std::filesystem::create_directories(cache, ec);
        int lock = open((cache / ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
        if (lock >= 0) flock(lock, LOCK_EX);
        std::string made = contentKey();
        std::vector<FixtureRun> out;
        if (readFile(cache / "key") == made) {
            try {
                for (const Recipe& r : recipes()) out.push_back(read(r, readFile(cache / (r.name + ".replay"))));
            } catch (const std::runtime_error&) {
                out.clear();
            }
        }
        if (out.empty()) {
            std::filesystem::remove(cache / "key", ec);
            std::vector<std::future<FixtureRun>> playing;
            for (const Recipe& r : recipes()) playing.push_back(std::async(std::launch::async, record, std::cref(r)));
            for (size_t i = 0; i < playing.size(); ++i) {
                out.push_back(playing[i].get());
                std::ofstream(cache / (recipes()[i].name + ".replay"), std::ios::binary) << out.back().replay;
            }
            // Last: the key names runs that are all there.
            std::ofstream(cache / "key", std::ios::binary) << made;
        }
        if (lock >= 0) close(lock);
        return out;
    }();
    return runs;
}

struct Scratch {
    std::filesystem::path root;
    Scratch() {
        char tmpl[] = "/tmp/twirqs-server-test.XXXXXX";
        root = mkdtemp(tmpl);
    }
    ~Scratch() {
        std::error_code ec;
        if (!std::getenv("TWIRQS_KEEP_SCRATCH")) std::filesystem::remove_all(root, ec);
    }
};

}  // namespace

std::filesystem::path scratch(const std::string& name) {
    static Scratch s;
    auto dir = s.root / name;
    std::filesystem::create_directories(dir);
    return dir;
}

const std::vector<FixtureRun>& fixtureRuns() {
    static const std::vector<FixtureRun> classic(allRuns().begin(), allRuns().begin() + 3);
    return classic;
}

const FixtureRun& dailyEntry() { return allRuns()[3]; }

int freePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

std::string keyFor(int n) {
    char buf[65];
    std::snprintf(buf, sizeof buf, "%064x", n + 1);
    return buf;
}

Answer call(int port, const std::string& method, const std::string& path, const std::string& key, const std::string& body) {
    httplib::Client c("127.0.0.1", port);
    c.set_connection_timeout(2, 0);
    c.set_read_timeout(30, 0);
    httplib::Headers h;
    if (!key.empty()) h.emplace("Authorization", "Bearer " + key);
    httplib::Result r = method == "GET"   ? c.Get(path, h)
                        : method == "PUT" ? c.Put(path, h, body, "application/json")
                                          : c.Post(path, h, body, "application/json");
    if (!r) return {};
    return {r->status, nlohmann::json::parse(r->body, nullptr, false)};
}

std::string runBody(const FixtureRun& run, int64_t score) {
    return nlohmann::json{{"board", run.board}, {"score", score}, {"replay", run.replay}}.dump();
}

Answer verdict(int port, const std::string& id) {
    for (int i = 0; i < 600; ++i) {
        Answer a = call(port, "GET", "/v1/runs/" + id);
        if (a.code != 202) return a;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

}  // namespace twq::server::test
