#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

// Writes files away from the frame: a job hands over a path and the work that makes its bytes,
// and a thread of its own makes them and writes the file atomically (see AtomicFile.h). A newer
// job for the same path replaces one still waiting. Faults go to the log. The destructor writes
// what is waiting and then stops.
class FileWriter {
public:
    using MakeText = std::function<std::string()>;

    FileWriter();
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Creates the file's directory when needed.
    void write(std::filesystem::path file, MakeText make);
    // Other work on the files (removing old ones, say), done on the same thread after the jobs
    // handed over before it.
    void run(std::function<void()> work);
    // Waits until every job handed over so far is written.
    void drain();

private:
    struct Job {
        std::filesystem::path file;
        MakeText make;
        std::function<void()> work;  // in place of a write
    };
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace eng
