// twirqs-server: the global and daily boards, every score proved by playing its replay.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <thread>

#include <nlohmann/json.hpp>

#include "server/ApiServer.h"
#include "server/BoardName.h"
#include "server/RunVerifier.h"
#include "server/ServerOptions.h"
#include "src/app/GameApp.h"

// The sanitizers reserve far more address space than they use: no memory cap under them.
#if defined(__SANITIZE_ADDRESS__)
#define TWQ_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TWQ_SANITIZED 1
#endif
#endif

namespace {

using namespace twq::server;

// One check, as CheckPool's child: the run as JSON on stdin, the verdict as one line on stdout.
int checkOne(const ServerOptions& o) {
    // The game writes nothing on stdout in a replay, but the answer must be the only line there.
    int answer = dup(1);
    if (answer < 0 || !std::freopen("/dev/null", "w", stdout)) return 3;
#if !defined(TWQ_SANITIZED)
    rlimit mem{rlim_t(2) << 30, rlim_t(2) << 30};
    setrlimit(RLIMIT_AS, &mem);
#endif
    rlimit cpu{rlim_t(o.budgetMs / 1000 + 2), rlim_t(o.budgetMs / 1000 + 3)};
    setrlimit(RLIMIT_CPU, &cpu);
    std::string input;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0 && input.size() <= ApiServer::kMaxBody * 2) input.append(buf, n);
    nlohmann::json out;
    auto in = nlohmann::json::parse(input, nullptr, false);
    auto board = in.is_object() && in.value("board", nlohmann::json()).is_string()
                     ? BoardName::parse(in["board"].get<std::string>())
                     : std::nullopt;
    if (!board || !in.value("replay", nlohmann::json()).is_string() || !in.value("score", nlohmann::json()).is_number_integer()) {
        out = {{"accepted", false}, {"reason", "the check was given no run"}};
    } else {
        RunVerifier::Limits limits;
        limits.maxFrames = uint64_t(o.maxMinutes) * 60 * 60;
        limits.budgetMs = o.budgetMs;
        limits.dailyGraceMs = o.dailyGraceMs;
        std::filesystem::path data = o.gameData.empty() ? twq::GameApp::defaultGameDataDir() : std::filesystem::path(o.gameData);
        RunVerifier verifier(data, limits);
        auto v = verifier.check(*board, in["score"].get<int64_t>(), in["replay"].get<std::string>(), in.value("now", nowMs()));
        out = {{"accepted", v.accepted}, {"score", v.score}, {"reason", v.reason}, {"frames", v.frames}};
    }
    std::string line = out.dump() + "\n";
    ssize_t w = write(answer, line.data(), line.size());
    return w == ssize_t(line.size()) ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = ServerOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "twirqs-server: %s\n%s", error.c_str(), ServerOptions::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(ServerOptions::usage(), stdout);
        return 0;
    }
    if (options->check) return checkOne(*options);

    // A check that dies mid-answer must not take the server with it; SIGINT and SIGTERM end it
    // cleanly, from a thread of their own.
    signal(SIGPIPE, SIG_IGN);
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    std::error_code ec;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) self = argv[0];
    ApiServer server(*options, self);
    if (!server.start(error)) {
        std::fprintf(stderr, "twirqs-server: %s\n", error.c_str());
        return 1;
    }
    std::thread watcher([&] {
        int sig = 0;
        sigwait(&stops, &sig);
        server.stop();
    });
    watcher.detach();
    server.serve();
    return 0;
}
