/*
 * Runs one server child process for a test. The constructor picks a port, derives the log file
 * name from it and calls start, which spawns the binary and polls its log for "listening on". It
 * returns only once that text is seen and throws otherwise. From then on pid_ is the whole state:
 * positive means a child still to be reaped, and kill9 and stop set it to -1 after reaping.
 */
#include "server/tests/ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "server/tests/Fixtures.h"

extern char** environ;

namespace twq::server::test {

ServerProcess::ServerProcess(const std::string& db, const std::filesystem::path& dir, std::vector<std::string> extra, int port) {
    // A port found free can be taken by someone else (another test's server, an outgoing
    // connection's own port) before the server binds it: a port of our choosing is chosen again.
    const int attempts = port ? 1 : 5;
    for (int attempt = 1;; ++attempt) {
        port_ = port ? port : freePort();
        logFile_ = dir / ("server-" + std::to_string(port_) + ".log");
        if (start(db, extra)) return;
        const std::string said = log();
        // Only a log with "cannot listen" earns another port. Other early ends would repeat, so
        // they throw at once.
        if (attempt >= attempts || said.find("cannot listen") == std::string::npos)
            throw std::runtime_error("twirqs-server ended at start: " + said);
    }
}

bool ServerProcess::start(const std::string& db, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {TWIRQS_SERVER_BINARY, "--listen", "127.0.0.1:" + std::to_string(port_), "--db", db,
                                     "--workers",          "2"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change or go away before posix_spawn
    // returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, logFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawn(&pid_, args[0].c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) throw std::runtime_error("cannot start twirqs-server");
    // Up when it says so in its log.
    for (int i = 0; i < 300; ++i) {
        if (log().find("listening on") != std::string::npos) return true;
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the child runs. A match means it has ended and is
        // now reaped, so its pid must not be signalled again.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("twirqs-server did not start: " + log());
}

ServerProcess::~ServerProcess() { stop(); }

void ServerProcess::kill9() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void ServerProcess::stop() {
    // The guard matters: kill with -1 would signal every process this user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // 250 polls of 20 ms give the server about 5 seconds to end by itself before SIGKILL.
    for (int i = 0; i < 250; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill9();
}

std::string ServerProcess::log() const {
    // Opened afresh on each call to see the newest lines; a file that cannot be opened gives an
    // empty string.
    std::ifstream in(logFile_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace twq::server::test
