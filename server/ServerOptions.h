#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace twq::server {

// The command line of twirqs-server.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8787;
    std::string db = "sqlite:twirqs-scores.db";
    std::string web;       // also serve the browser build from here
    std::string gameData;  // where game.json lives; empty: the game's own default
    int workers = 0;       // checks at once; 0: half the cores
    int queue = 64;        // checks waiting in memory; more wait in the database
    int httpThreads = 16;
    int64_t budgetMs = 10000;
    int maxMinutes = 60;  // the longest replay a board takes
    int64_t dailyGraceMs = 10 * 60 * 1000;
    int64_t quickMs = 300;           // how long a submission waits for a verdict before answering 202
    double runsPerMinute = 20;       // per player key
    double requestsPerMinute = 600;  // per address
    bool trustProxy = false;         // the caller's address is the last one X-Forwarded-For names
    bool check = false;              // be one check's child process: the run on stdin, the verdict on stdout
    bool help = false;

    static std::optional<ServerOptions> parse(int argc, char** argv, std::string& error);
    static const char* usage();
};

}  // namespace twq::server
