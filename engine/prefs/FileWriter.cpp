/*
 * Runs file jobs one at a time on a single thread, so callers of write() and run() do not wait for
 * the disk. Both queue a job under mutex_ and signal wake_; loop() takes it, works with the mutex
 * released and signals done_, which drain() waits on.
 */
#include "engine/prefs/FileWriter.h"

#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/AtomicFile.h"

namespace eng {

// thread_ is declared last, so the members loop() uses are ready before it starts.
FileWriter::FileWriter() : thread_([this] { loop(); }) {}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void FileWriter::write(std::filesystem::path file, MakeText make) {
    {
        std::lock_guard lock(mutex_);
        // A waiting write keeps its place and only gets the newer maker: A, B, A leaves two jobs,
        // A first. A running job has left the queue, so a write to its path is queued anew.
        for (Job& j : jobs_)
            if (!j.work && j.file == file) {
                j.make = std::move(make);
                return;
            }
        jobs_.push_back({std::move(file), std::move(make)});
    }
    wake_.notify_all();
}

void FileWriter::run(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({{}, {}, std::move(work)});
    }
    wake_.notify_all();
}

void FileWriter::drain() {
    std::unique_lock lock(mutex_);
    // The running job is no longer in jobs_, so an empty queue alone does not mean done.
    done_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void FileWriter::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) break;  // stopping with nothing left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();

        if (job.work) {
            job.work();
        } else {
            std::string text = job.make ? job.make() : std::string();
            std::filesystem::path dir = job.file.parent_path();
            std::error_code ec;
            if (!dir.empty()) std::filesystem::create_directories(dir, ec);
            std::string error;
            if (ec) log().error("Cannot make the folder " + dir.string() + ": " + ec.message());
            else if (!writeFileAtomically(dir.empty() ? "." : dir, job.file, text, error)) log().error(error);
        }

        lock.lock();
        busy_ = false;
        done_.notify_all();
    }
    busy_ = false;
    done_.notify_all();
}

}  // namespace eng
