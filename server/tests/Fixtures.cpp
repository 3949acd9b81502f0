#include "server/tests/Fixtures.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>

#include "engine/backend/Replay.h"

namespace twq::server::test {

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

FixtureRun record(int target) {
    auto dir = scratch("fixture-" + std::to_string(target));
    std::ofstream(dir / "run.twq") << "pref int keyIsFirstTimeLaunch 1\n"
                                      "boot\n"
                                      "until ui.canStartGame == true max 10\n"
                                      "tap\n"
                                      "until game.state == \"Playing\" max 2\n"
                                      "until rings.length >= 1 max 5\n"
                                      "autoplay on\n"
                                      "until player.currentScore >= "
                                   << target
                                   << " max 240\n"
                                      "autoplay off\n"
                                      "until ball.isDead == true max 60\n"
                                      "until game.state == \"MainMenu\" max 10\n"
                                      "until game.isGameStarted == false max 5\n"
                                      "until ui.canStartGame == true max 10\n";
    std::string cmd = std::string("env -u DISPLAY ") + TWIRQS_BINARY + " --headless --script " + (dir / "run.twq").string() +
                      " --data-dir " + (dir / "data").string() + " --fresh-data >" + (dir / "out.txt").string() + " 2>&1";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("the fixture run failed: " + readFile(dir / "out.txt"));
    FixtureRun run;
    run.board = "classic-normal";
    run.replay = readFile(dir / "data/replays/best-classic-normal.replay");
    std::string error;
    auto replay = eng::Replay::parse(run.replay, "", error);
    if (!replay) throw std::runtime_error("the fixture replay does not read: " + error);
    run.score = replay->check.value("score", int64_t(-1));
    return run;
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
    static const std::vector<FixtureRun> runs = [] {
        std::vector<std::future<FixtureRun>> made;
        for (int target : {6, 12, 20}) made.push_back(std::async(std::launch::async, record, target));
        std::vector<FixtureRun> out;
        for (auto& f : made) out.push_back(f.get());
        return out;
    }();
    return runs;
}

int freePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

std::string keyFor(int n) {
    char buf[65];
    std::snprintf(buf, sizeof buf, "%064x", n + 1);
    return buf;
}

}  // namespace twq::server::test
