#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace twq::server::test {

// A twirqs-server of its own, as it runs in production: a process on a loopback port, its log in a
// file. Stopped (SIGTERM) when the object goes, unless killed first.
class ServerProcess {
public:
    ServerProcess(const std::string& db, const std::filesystem::path& dir, std::vector<std::string> extra = {}, int port = 0);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    bool running() const { return pid_ > 0; }
    void kill9();
    void stop();
    std::string log() const;

private:
    // Starts the server on port_; false if it ended before it was up (its log says why).
    bool start(const std::string& db, const std::vector<std::string>& extra);

    pid_t pid_ = -1;
    int port_ = 0;
    std::filesystem::path logFile_;
};

}  // namespace twq::server::test
