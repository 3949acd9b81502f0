#include "engine/prefs/PrefStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/RegularFile.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Must match the suffix writeFileAtomically() adds, since load() removes leftovers by this name
// and probeWritable() tries the same path.
constexpr const char* kTempSuffix = ".tmp";
constexpr int kFormatVersion = 1;

std::string errnoText() { return std::strerror(errno); }

// What a stored value is, for the log line of a value that cannot be read.
std::string describe(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a true/false value";
    if (v.is_number_float()) return "the fraction " + v.dump();
    if (v.is_number()) return "the number " + v.dump() + ", outside the whole numbers kept";
    if (v.is_array()) return "a list";
    // Strings never get here, because parseStore() accepts each of them, so what is left is an
    // object.
    return "an object";
}

// Parses the store file; false when its frame is not the documented format. A value inside that
// cannot be held (a fraction, a number out of range, null, true, a list) is left out and named in
// `unreadable`: the key then reads as its default while every other value is kept.
bool parseStore(const std::string& text, std::map<std::string, PrefValue, std::less<>>& out, std::vector<std::string>& unreadable) {
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != kFormatVersion) return false;
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return false;
    for (auto it = values->begin(); it != values->end(); ++it) {
        const json& v = it.value();
        bool fits = false;
        if (v.is_number_unsigned()) {
            auto n = v.get<std::uint64_t>();
            if ((fits = n <= static_cast<std::uint64_t>(INT_MAX))) out.emplace(it.key(), static_cast<int>(n));
        } else if (v.is_number_integer()) {
            auto n = v.get<std::int64_t>();
            if ((fits = n >= INT_MIN && n <= INT_MAX)) out.emplace(it.key(), static_cast<int>(n));
        } else if (v.is_string()) {
            fits = true;
            out.emplace(it.key(), v.get<std::string>());
        }
        if (!fits) unreadable.push_back("\"" + it.key() + "\" holds " + describe(v));
    }
    return true;
}

std::string serializeStore(const std::map<std::string, PrefValue, std::less<>>& values) {
    json body = json::object();
    for (const auto& [key, value] : values) {
        if (const int* n = std::get_if<int>(&value)) body[key] = *n;
        else body[key] = std::get<std::string>(value);
    }
    json doc = {{"version", kFormatVersion}, {"values", std::move(body)}};
    // Invalid UTF-8 in a stored string is replaced rather than failing the save.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace

PrefStore::PrefStore() = default;

PrefStore::PrefStore(const fs::path& dataDir, std::chrono::milliseconds saveDelay, Writer writer)
    : dir_(dataDir), file_(dataDir / kFileName), saveDelay_(saveDelay) {
    load();
    // Started last, so load() can touch the members without the lock. With saving off there is no
    // thread, and changes stay in memory.
    if (saving_ && writer == Writer::Thread) writer_ = std::thread([this] { writerLoop(); });
}

PrefStore::~PrefStore() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    // Runs after the join, because the writer leaves on stop_ without saving. It returns at once
    // when nothing changed since the last save.
    if (saving_) save();
}

void PrefStore::load() {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        log().error("Preferences: cannot use the data directory " + dir_.string() + " (" + ec.message() +
                    "); settings are kept for this session only");
        return;
    }
    // Left over from a save that was interrupted; the real file is intact.
    fs::path temp = file_;
    temp += kTempSuffix;
    fs::remove(temp, ec);

    std::string text, why;
    switch (readRegularFile(file_, text, why)) {
        case ReadStatus::Missing:
            saving_ = true;
            probeWritable();
            return;
        case ReadStatus::Unreadable:
            // Not damaged, only out of reach (permissions, a disk error, a link loop, not a file):
            // what it holds may come back, so it is neither moved nor written over.
            log().error("Preferences: cannot read " + file_.string() + " (" + why +
                        "); playing on with defaults and saving nothing this session, so the file is "
                        "left as it is");
            return;
        case ReadStatus::Read:
            break;
    }
    Map loaded;
    std::vector<std::string> unreadable;
    if (!parseStore(text, loaded, unreadable)) {
        keepAside();
        return;
    }
    values_ = std::move(loaded);
    if (unreadable.empty()) {
        saving_ = true;
        probeWritable();
        return;
    }
    // The readable values stay; the original is kept aside before the next save replaces it.
    for (const std::string& what : unreadable) log().warning("Preferences: " + what + "; it reads as its default");
    keepAside();
}

void PrefStore::probeWritable() {
    // A folder that refuses new files: every save would fail, so find out before the game counts
    // on one. The probe is the save's own temporary file, created and removed.
    fs::path temp = file_;
    temp += kTempSuffix;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return;
    }
    writeFailed_.store(true, std::memory_order_relaxed);
    log().error("Preferences: cannot write to " + dir_.string() + " (" + errnoText() + "); progress will not be saved");
}

void PrefStore::keepAside() {
    std::string base = file_.string() + ".broken-" + std::to_string(std::time(nullptr));
    std::string kept;
    for (int n = 0; n < 1000 && kept.empty(); ++n) {
        std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        // A hard link never replaces an existing file; fall back to rename where links fail.
        if (::link(file_.c_str(), candidate.c_str()) == 0) {
            ::unlink(file_.c_str());
            kept = candidate;
        } else if (errno == EEXIST) {
            continue;
        } else if (::rename(file_.c_str(), candidate.c_str()) == 0) {
            kept = candidate;
        } else {
            break;
        }
    }
    if (kept.empty()) {
        log().error("Preferences: " + file_.string() +
                    " cannot be read and cannot be moved aside; starting from defaults and "
                    "saving nothing this session, so the file is left as it is");
        return;
    }
    syncDirectory(dir_);
    saving_ = true;
    if (values_.empty()) {
        log().error("Preferences: " + file_.string() + " cannot be read; kept it as " + kept + " and started from defaults");
        return;
    }
    log().error("Preferences: " + file_.string() + " has values that cannot be read; kept it as " + kept +
                " and kept every other value");
    // The kept values have no file of their own until they are saved (the writer starts next).
    markChanged();
}

int PrefStore::getInt(std::string_view key, int def) const {
    std::unique_lock lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const int* n = std::get_if<int>(&it->second)) return *n;
    // The emplace fails when the key was already warned about, which limits the log to one line.
    // The setters and deletes that change the key forget it again.
    if (!warnedKeys_.emplace(key).second) return def;
    // Released before logging, so other threads are not held up by the log.
    lock.unlock();
    log().warning("Preferences: \"" + std::string(key) + "\" holds a string; read as the int default");
    return def;
}

std::string PrefStore::getString(std::string_view key, std::string_view def) const {
    std::unique_lock lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
    if (!warnedKeys_.emplace(key).second) return std::string(def);
    lock.unlock();
    log().warning("Preferences: \"" + std::string(key) + "\" holds an int; read as the string default");
    return std::string(def);
}

bool PrefStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PrefStore::markChanged() { ++changeCount_; }

void PrefStore::setInt(std::string_view key, int value) {
    {
        std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(std::string(key), value);
        } else {
            const int* old = std::get_if<int>(&it->second);
            // Writing the value already held is no change: the counter stays put and no save
            // follows. A key holding a string gives a null old and is always overwritten, which
            // also changes its type.
            if (old && *old == value) return;
            it->second = value;
        }
        if (auto w = warnedKeys_.find(key); w != warnedKeys_.end()) warnedKeys_.erase(w);
        markChanged();
    }
    wake_.notify_one();
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    {
        std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(std::string(key), std::string(value));
        } else {
            const std::string* old = std::get_if<std::string>(&it->second);
            if (old && *old == value) return;
            it->second = std::string(value);
        }
        if (auto w = warnedKeys_.find(key); w != warnedKeys_.end()) warnedKeys_.erase(w);
        markChanged();
    }
    wake_.notify_one();
}

void PrefStore::deleteKey(std::string_view key) {
    {
        std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        if (it == values_.end()) return;
        values_.erase(it);
        if (auto w = warnedKeys_.find(key); w != warnedKeys_.end()) warnedKeys_.erase(w);
        markChanged();
    }
    wake_.notify_one();
}

void PrefStore::deleteAll() {
    {
        std::lock_guard lock(mutex_);
        // An empty store has nothing to clear, so no save is caused.
        if (values_.empty()) return;
        values_.clear();
        warnedKeys_.clear();
        markChanged();
    }
    wake_.notify_one();
}

std::vector<std::pair<std::string, PrefValue>> PrefStore::entries() const {
    std::lock_guard lock(mutex_);
    return {values_.begin(), values_.end()};
}

bool PrefStore::flush() {
    // A memory store has no file to fall behind, so it reports success; a store with saving turned
    // off reports false instead.
    if (file_.empty()) return true;
    return saving_ && save();
}

std::uint64_t PrefStore::saveCount() const {
    std::lock_guard lock(mutex_);
    return saves_;
}

// Copies the values and their change count together under mutex_, then serialises and writes
// without it, so getters and setters go on during the disk work. saveMutex_ is held throughout,
// which keeps flush() and the writer from using the same temporary file at once.
bool PrefStore::save() {
    std::lock_guard saveLock(saveMutex_);
    Map snapshot;
    std::uint64_t count = 0;
    {
        std::lock_guard lock(mutex_);
        if (changeCount_ == savedCount_) return true;
        snapshot = values_;
        count = changeCount_;
    }
    std::string error;
    bool ok = writeFileAtomically(dir_, file_, serializeStore(snapshot), error);
    bool report = false;
    {
        std::lock_guard lock(mutex_);
        if (ok) {
            // Takes the count of the snapshot, not the current one. If the snapshot was taken at 3
            // and a setter made it 4 during the write, savedCount_ becomes 3 and the newer value
            // still counts as unsaved.
            savedCount_ = count;
            ++saves_;
        } else {
            // Stops the writer from retrying the same state in a loop: after a failure at count 5
            // it sleeps until count 6. flush() and the destructor do not look at this and try
            // again regardless.
            failedCount_ = count;
        }
    }
    // One line when saving starts failing, one when it works again.
    if (!ok && !failing_) report = true;
    if (ok && failing_) log().info("Preferences: saved again to " + file_.string());
    failing_ = !ok;
    writeFailed_.store(!ok, std::memory_order_relaxed);
    if (report) log().error("Preferences: not saved, " + error);
    return ok;
}

// Holds mutex_ except while saving, since save() locks it itself. The delay runs from the moment
// the writer wakes and later writes do not extend it, so a steady stream of changes cannot put off
// a save forever; stopping does cut it short.
void PrefStore::writerLoop() {
    std::unique_lock lock(mutex_);
    // True when the newest change is neither saved nor already known to have failed.
    auto pending = [this] { return changeCount_ != savedCount_ && changeCount_ != failedCount_; };
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || pending(); });
        if (stop_) return;
        // Let a burst of writes land in the same save.
        if (saveDelay_.count() > 0) wake_.wait_for(lock, saveDelay_, [this] { return stop_; });
        if (stop_) return;  // the destructor saves
        lock.unlock();
        save();
        lock.lock();
    }
}

}  // namespace eng
