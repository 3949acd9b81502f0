#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

using PrefValue = std::variant<int, std::string>;

// The persistent key-value store of ints and strings.
//
// Reads and writes work on memory and are visible at once. A background writer saves a
// snapshot after writes (many writes coalesce into one save), so no frame waits for the disk;
// flush() saves at once and waits (pause, focus loss, quit), and the destructor flushes.
//
// File format: <dataDir>/prefs.json, UTF-8 JSON
//     { "version": 1, "values": { "currency": 140, "CharUnlockList": "1,0,0" } }
// A JSON integer (32-bit) is an int key, a JSON string a string key. A file whose frame is not
// this is unreadable; a value inside that is neither (a fraction, a number out of range, null)
// is dropped with a log line, so its key reads as its default while the others are kept, and the
// original file is moved aside as below before anything is saved over it. A save writes
// prefs.json.tmp, syncs it, renames it over prefs.json and syncs the directory, so a crash leaves
// either the old or the new file. A damaged file (not this format) is moved aside as
// prefs.json.broken-<unix-time>[-n] and the store starts empty; it is never overwritten in place.
// A file that cannot be read at all (permission denied, a disk error, a symlink loop, a FIFO or
// anything else that is not a regular file) is not damaged: the store starts empty, saves nothing
// this session and leaves the file where and as it is, so nothing is lost once it reads again.
class PrefStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr std::chrono::milliseconds kDefaultSaveDelay{20};

    // Who saves after writes: a writer thread of the store's own, or the owner by calling flush()
    // between frames (where there are no threads, as in the browser).
    enum class Writer : std::uint8_t { Thread, Caller };

    // A store in memory only (tests, tools): nothing is read or saved.
    PrefStore();
    // Loads <dataDir>/prefs.json (creating the directory) and starts the writer. saveDelay is how
    // long the writer waits after the first write for more to join the same save.
    explicit PrefStore(const std::filesystem::path& dataDir, std::chrono::milliseconds saveDelay = kDefaultSaveDelay,
                       Writer writer = Writer::Thread);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A missing key, or a key that holds the other type, reads as def (the wrong type logs a
    // line, once per key until it is written again).
    int getInt(std::string_view key, int def = 0) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;
    bool hasKey(std::string_view key) const;

    // Never wait for the disk: they change memory and wake the writer.
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Every key with its value, sorted by key (the state dump).
    std::vector<std::pair<std::string, PrefValue>> entries() const;

    // Saves now if anything changed since the last save and waits for it. False when the file
    // could not be written (or saving is off, see savingEnabled).
    bool flush();

    // Saves that reached the file so far.
    std::uint64_t saveCount() const;

    // Empty for a store in memory.
    const std::filesystem::path& filePath() const { return file_; }
    // False in memory, when the directory is unusable, when the file cannot be read, and when a
    // damaged file could not be moved aside (then writing over it would lose it).
    bool savingEnabled() const { return saving_; }
    // False when progress cannot reach the disk: saving is off, the directory refuses writes, or
    // the last save failed (true again once one works).
    bool canSave() const { return saving_ && !writeFailed_.load(std::memory_order_relaxed); }
    const std::filesystem::path& directory() const { return dir_; }

private:
    using Map = std::map<std::string, PrefValue, std::less<>>;

    void load();
    void keepAside();
    void probeWritable();
    void markChanged();  // with mutex_ held
    bool save();
    void writerLoop();

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::chrono::milliseconds saveDelay_{0};
    bool saving_ = false;

    mutable std::mutex mutex_;  // values_, the counters, the warned keys, stop_
    std::condition_variable wake_;
    Map values_;
    std::uint64_t changeCount_ = 0;
    std::uint64_t savedCount_ = 0;
    std::uint64_t failedCount_ = 0;  // a save of this change count failed; wait for a new change
    std::uint64_t saves_ = 0;
    bool stop_ = false;
    mutable std::set<std::string, std::less<>> warnedKeys_;

    std::mutex saveMutex_;  // one save at a time: the writer or flush(); guards failing_
    bool failing_ = false;
    std::atomic<bool> writeFailed_{false};
    std::thread writer_;
};

}  // namespace eng
