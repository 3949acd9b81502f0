/*
 * Checks PrefStore, a store of ints and strings that answers from memory and saves to prefs.json
 * in its data directory. Changes reach the file through a background writer, an explicit flush or
 * the destructor, so many tests close one store and open a second on the same directory to see
 * what was really saved. A file with damaged contents is moved aside and saving goes on, whereas a
 * file that cannot be read stays in place and saving is turned off. The log is shared by the
 * process, so tests that count its lines clear it before they open the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/unit/prefs/TestDir.h"

namespace fs = std::filesystem;
using eng::PrefStore;
using eng::PrefValue;

namespace {

std::vector<fs::path> brokenFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.json.broken-", 0) == 0) out.push_back(e.path());
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Counts lines, not occurrences, over as many lines as the log holds by default. Lines of earlier
// tests count too unless the log was cleared.
int countLogLinesContaining(std::string_view part) {
    auto lines = eng::log().lastLines(eng::Log::kDefaultCapacity);
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

}  // namespace

TEST(Prefs_Store, ReadsDefaultsForMissingKeysAndSeesWritesAtOnce) {
    // Without a directory the store lives in memory alone, which is why the flush at the end
    // succeeds with nowhere to write.
    PrefStore store;
    EXPECT_EQ(store.getInt("currency", 7), 7);
    EXPECT_EQ(store.getString("CharUnlockList", "1,0"), "1,0");
    EXPECT_FALSE(store.hasKey("currency"));

    store.setInt("currency", 140);
    store.setString("CharUnlockList", "1,1,0");
    EXPECT_TRUE(store.hasKey("currency"));
    EXPECT_EQ(store.getInt("currency", 7), 140);
    EXPECT_EQ(store.getString("CharUnlockList"), "1,1,0");

    // A key changes type when written with the other type.
    store.setString("currency", "lots");
    EXPECT_EQ(store.getString("currency"), "lots");

    store.deleteKey("currency");
    EXPECT_FALSE(store.hasKey("currency"));
    EXPECT_EQ(store.getInt("currency", 3), 3);
    store.deleteAll();
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(store.flush());  // nothing to save in memory, and no error either
}

TEST(Prefs_Store, WrongTypeReadsDefaultAndLogsOncePerKeyUntilWritten) {
    eng::log().clear();
    PrefStore store;
    store.setString("highScoreFalse", "12");
    store.setInt("SelectedThemeIndex", 2);

    EXPECT_EQ(store.getInt("highScoreFalse", 5), 5);
    EXPECT_EQ(store.getInt("highScoreFalse", 5), 5);
    EXPECT_EQ(store.getString("SelectedThemeIndex", "none"), "none");
    // The quotes are part of the search, so a longer key that merely contains this one is not
    // counted. Two wrong reads have given one line.
    EXPECT_EQ(countLogLinesContaining("\"highScoreFalse\""), 1);
    EXPECT_EQ(countLogLinesContaining("\"SelectedThemeIndex\""), 1);

    // After a new write, a wrong read is worth a line again.
    store.setString("highScoreFalse", "13");
    // The write made the key eligible for logging again, so this read adds the second line.
    EXPECT_EQ(store.getInt("highScoreFalse", 5), 5);
    EXPECT_EQ(countLogLinesContaining("\"highScoreFalse\""), 2);
}

TEST(Prefs_Store, EntriesAreSortedAndKeepTheirTypes) {
    PrefStore store;
    store.setInt("b", 2);
    store.setString("a", "7");
    store.setInt("c", -1);
    // Written as b, a, c and returned as a, b, c: the order is that of the keys, not of the
    // writes.
    auto entries = store.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, "a");
    EXPECT_EQ(entries[0].second, PrefValue(std::string("7")));
    EXPECT_EQ(entries[1].second, PrefValue(2));
    EXPECT_EQ(entries[2].first, "c");
}

TEST(Prefs_Persistence, ValuesSurviveReopenWithExactTypesAndExtremes) {
    TestDir dir;
    {
        PrefStore store(dir.path());
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
        store.setInt("zero", 0);
        store.setString("text", "Hope you\u2019re well rested\n\"quoted\" \\ tab\t");
        store.setString("digits", "42");  // a string of digits stays a string
        store.setString("", "empty key");
    }  // the destructor flushes
    PrefStore again(dir.path());
    // The defaults here differ from the stored values, so a lost key cannot pass as a saved one.
    EXPECT_EQ(again.getInt("min", 1), INT_MIN);
    EXPECT_EQ(again.getInt("max", 1), INT_MAX);
    // Asks for the key itself, since a stored 0 could look the same as a default.
    EXPECT_TRUE(again.hasKey("zero"));
    EXPECT_EQ(again.getString("text"), "Hope you\u2019re well rested\n\"quoted\" \\ tab\t");
    EXPECT_EQ(again.getString("digits"), "42");
    // The text 42 must not be converted to a number on the way through the file, so the int read
    // gives its default.
    EXPECT_EQ(again.getInt("digits", -5), -5);
    EXPECT_EQ(again.getString(""), "empty key");
    EXPECT_TRUE(brokenFiles(dir.path()).empty());
}

TEST(Prefs_Persistence, FileFollowsTheDocumentedFormat) {
    TestDir dir;
    PrefStore store(dir.path());
    store.setInt("currency", 140);
    store.setString("CharUnlockList", "1,0,0");
    ASSERT_TRUE(store.flush());
    auto doc = nlohmann::json::parse(readFile(dir / "prefs.json"));
    // Both sides are parsed, so spacing and the order of keys in the file do not matter, only
    // names, types and values.
    EXPECT_EQ(doc, nlohmann::json::parse(R"({"version":1,"values":{"currency":140,"CharUnlockList":"1,0,0"}})"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST(Prefs_Persistence, WriterSavesWithoutAFlush) {
    TestDir dir;
    PrefStore store(dir.path());
    store.setInt("lifeTimePlays", 3);
    // The background writer gets there by itself; poll the file rather than flush.
    bool seen = false;
    // Waits up to 500 times 10 ms, about five seconds, but stops as soon as the value shows up, so
    // a slow machine does not fail the test.
    for (int i = 0; i < 500 && !seen; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Parsing with exceptions off gives a discarded value for text that is not JSON. The next
        // line tests that first, before it looks inside the document, and the loop simply tries
        // again.
        auto doc = nlohmann::json::parse(readFile(dir / "prefs.json"), nullptr, false);
        seen = !doc.is_discarded() && doc["values"].value("lifeTimePlays", 0) == 3;
    }
    EXPECT_TRUE(seen);
}

// Where there are no threads the owner saves between frames: nothing reaches the file before its
// flush, a flush with nothing new writes nothing, and the save count tells the two apart.
TEST(Prefs_Persistence, CallerWriterSavesOnlyOnFlush) {
    TestDir dir;
    PrefStore store(dir.path(), std::chrono::milliseconds(0), PrefStore::Writer::Caller);
    store.setInt("currency", 7);
    // Long enough for a background writer with a delay of 0 to have saved, if one were running.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    EXPECT_EQ(store.saveCount(), 0u);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.saveCount(), 1u);
    // Nothing changed since the last save, so this succeeds without writing and the count stays at
    // 1.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.saveCount(), 1u);
    store.setString("CharUnlockList", "1,0");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.saveCount(), 2u);
    PrefStore reopened(dir.path());
    EXPECT_EQ(reopened.getInt("currency"), 7);
    EXPECT_EQ(reopened.getString("CharUnlockList"), "1,0");
}

TEST(Prefs_Persistence, DeletionsAreSavedToo) {
    TestDir dir;
    {
        PrefStore store(dir.path());
        store.setInt("a", 1);
        store.setInt("b", 2);
        ASSERT_TRUE(store.flush());
        // No flush follows, so the deletion reaches the file only through the destructor.
        store.deleteKey("a");
    }
    {
        PrefStore store(dir.path());
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_EQ(store.getInt("b"), 2);
        store.deleteAll();
    }
    PrefStore store(dir.path());
    EXPECT_TRUE(store.entries().empty());
}

TEST(Prefs_Persistence, MissingFileIsEmptyAndLeftoverTempFileIsIgnored) {
    TestDir dir;
    // What an interrupted save leaves: a half temp file beside no real file.
    writeFile(dir / "prefs.json.tmp", R"({"version":1,"val)");
    eng::log().clear();
    PrefStore store(dir.path());
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(store.savingEnabled());
    // A missing file is the normal first start and must not log anything, not even with a leftover
    // temp file beside it.
    EXPECT_EQ(eng::log().size(), 0u);
    EXPECT_TRUE(brokenFiles(dir.path()).empty());
}

TEST(Prefs_Persistence, UnusableDataDirectoryKeepsValuesInMemory) {
    TestDir dir;
    writeFile(dir / "file", "not a directory");
    eng::log().clear();
    // The parent of this path is a regular file, so the directory cannot be created, not even by
    // root.
    PrefStore store(dir / "file" / "twirqs");
    EXPECT_FALSE(store.savingEnabled());
    store.setInt("currency", 5);
    EXPECT_EQ(store.getInt("currency"), 5);
    // Unlike the store with no directory at all, this one was asked to save and cannot, so flush
    // reports failure.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(countLogLinesContaining("cannot use the data directory"), 1);
}

// Every way a file can be unreadable: kept aside byte for byte, the store starts empty, says so,
// and saving afterwards writes a new file without touching the kept one.
TEST(Prefs_Broken, UnreadableFileIsKeptAsideAndNeverOverwritten) {
    // Covers text that is not JSON, JSON of the wrong shape, a version other than the number 1,
    // and missing or mistyped values. The last case gives its length, 11, because it begins with a
    // NUL byte that would otherwise end the string at once.
    const std::string cases[] = {
        "",
        "{",
        "[]",
        "null",
        "{\"currency\": 140}",
        R"({"version":2,"values":{}})",
        R"({"version":"1","values":{}})",
        R"({"version":1})",
        R"({"version":1,"values":[]})",
        std::string("\x00\xff\xfe garbage", 11),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        TestDir dir;
        writeFile(dir / "prefs.json", text);
        eng::log().clear();
        {
            PrefStore store(dir.path());
            EXPECT_TRUE(store.entries().empty());
            EXPECT_TRUE(store.savingEnabled());
            EXPECT_EQ(countLogLinesContaining("cannot be read; kept it as"), 1);
            auto kept = brokenFiles(dir.path());
            // Asserted rather than expected, because the next line indexes the first entry.
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(readFile(kept[0]), text);
            // The bad file is moved, not copied, so the name is free until the next save.
            EXPECT_FALSE(fs::exists(dir / "prefs.json"));

            store.setInt("currency", 9);
            ASSERT_TRUE(store.flush());
        }
        // Looked up again after a save and the destructor: neither may touch the kept file or add
        // another.
        auto kept = brokenFiles(dir.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readFile(kept[0]), text);
        PrefStore reopened(dir.path());
        EXPECT_EQ(reopened.getInt("currency"), 9);
    }
}

// One value the store cannot hold costs only that value: every other one is kept, the bad one
// reads as its default with a log line, and the original file is still kept aside unchanged.
TEST(Prefs_Broken, AnUnreadableValueCostsOnlyItself) {
    // Besides the wrong types, these are the first integers outside the range of int on either
    // side, and 2^64 - 1, which a careless narrowing would turn into -1. 1e9 would fit an int, but
    // the JSON library parses an exponent as a floating point number.
    const std::string cases[] = {
        "1.5", "true", "null", "{\"b\":1}", "[1]", "2147483648", "-2147483649", "18446744073709551615", "1e9",
    };
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad);
        TestDir dir;
        // The bad value stands between good ones, so a loader that stopped at it would lose those
        // after it.
        const std::string text = R"({"version":1,"values":{"currency":140,"bad":)" + bad +
                                 R"(,"CharUnlockList":"1,0,1","lifeTimePlays":-3}})";
        writeFile(dir / "prefs.json", text);
        eng::log().clear();
        {
            PrefStore store(dir.path());
            EXPECT_EQ(store.getInt("currency"), 140);
            EXPECT_EQ(store.getString("CharUnlockList"), "1,0,1");
            EXPECT_EQ(store.getInt("lifeTimePlays"), -3);
            // The bad value is dropped at loading, so the key is absent and the read below gets
            // its default of 7.
            EXPECT_FALSE(store.hasKey("bad"));
            EXPECT_EQ(store.getInt("bad", 7), 7);
            EXPECT_EQ(countLogLinesContaining("\"bad\" holds"), 1);
            EXPECT_EQ(countLogLinesContaining("kept every other value"), 1);
            auto kept = brokenFiles(dir.path());
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(readFile(kept[0]), text);
            // Nothing was set since loading, yet the surviving values have to be written to a new
            // prefs.json, because the original was moved aside.
            ASSERT_TRUE(store.flush());
        }
        PrefStore reopened(dir.path());
        EXPECT_EQ(reopened.getInt("currency"), 140);
        EXPECT_EQ(reopened.getString("CharUnlockList"), "1,0,1");
        EXPECT_FALSE(reopened.hasKey("bad"));
        // Still one kept file: the rewritten prefs.json no longer holds the bad value and loads
        // without being set aside.
        EXPECT_EQ(brokenFiles(dir.path()).size(), 1u);
    }
}

// A folder that refuses writes is found at start, before progress is counted on.
TEST(Prefs_Persistence, AFolderThatRefusesFilesIsToldAtOnce) {
    eng::log().clear();
    PrefStore store("/proc");  // there, not even root creates files
    // The two answers differ on purpose: the directory exists, so saving stays enabled, but no
    // file can be created in it, so canSave is false.
    EXPECT_TRUE(store.savingEnabled());
    EXPECT_FALSE(store.canSave());
    EXPECT_EQ(countLogLinesContaining("progress will not be saved"), 1);
    store.setInt("currency", 6);
    EXPECT_EQ(store.getInt("currency"), 6);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.canSave());
}

TEST(Prefs_Persistence, AReadOnlyDataDirectoryIsToldAtOnce) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    TestDir dir;
    fs::create_directories(dir / "data");
    writeFile(dir / "data" / "prefs.json", R"({"version":1,"values":{"currency":5}})");
    // Read and execute let the store list the directory and open the file in it; without write
    // permission no file can be created there.
    fs::permissions(dir / "data", fs::perms::owner_read | fs::perms::owner_exec);
    eng::log().clear();
    {
        PrefStore store(dir / "data");
        EXPECT_FALSE(store.canSave());
        // Failing to save does not stop loading, so the value already in the file is still used.
        EXPECT_EQ(store.getInt("currency"), 5);
        EXPECT_EQ(countLogLinesContaining("progress will not be saved"), 1);
        store.setInt("currency", 6);
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.canSave());
    }
    // Comes after the block, so the first store's destructor still meets a read-only directory,
    // and the second store can write.
    fs::permissions(dir / "data", fs::perms::owner_all);
    PrefStore writable(dir / "data");
    EXPECT_TRUE(writable.canSave());
}

TEST(Prefs_Broken, SecondBrokenFileGetsItsOwnName) {
    TestDir dir;
    writeFile(dir / "prefs.json", "first");
    { PrefStore store(dir.path()); }
    writeFile(dir / "prefs.json", "second");
    { PrefStore store(dir.path()); }
    auto kept = brokenFiles(dir.path());
    // The two stores open one right after the other, so a name that could repeat within a short
    // time would lose the first file.
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> contents{readFile(kept[0]), readFile(kept[1])};
    // Only the contents are compared; which of the two names sorts first is left open.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

namespace {

// Runs fn in a child process; false when it has not finished within the time (the child is
// killed), so a store that blocks fails the test instead of hanging it.
bool finishesWithin(std::chrono::seconds limit, const std::function<void()>& fn) {
    // A separate process, since a thread stuck in a blocking open could not be stopped from
    // outside. The child leaves through _exit, so it does not go on with the rest of the tests or
    // unwind its copies of the parent's objects.
    pid_t pid = ::fork();
    if (pid == 0) {
        fn();
        ::_exit(0);
    }
    // The steady clock is not moved by changes to the system time.
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child still runs. A child that crashed or left
        // with another code counts as not finished.
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

}  // namespace

// A file that is there but cannot be read is not damaged: nothing is moved or written over it, the
// game plays on from defaults in memory and says so once. A FIFO does not block the start.
TEST(Prefs_Unreadable, AFileOutOfReachIsLeftAsItIs) {
    // Each maker puts something at the path of prefs.json that cannot be read as a file. The first
    // link points to its own name, so following it never ends, and opening a FIFO for reading
    // normally waits for a writer. The last case holds valid contents, so the test can later show
    // they were left alone.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"a symlink loop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }},
        {"a disk error", [](const fs::path& f) { fs::create_symlink("/proc/self/mem", f); }},  // reads fail with EIO
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"a directory", [](const fs::path& f) { fs::create_directory(f); }},
        {"no permission",
         [](const fs::path& f) {
             writeFile(f, R"({"version":1,"values":{"currency":140}})");
             fs::permissions(f, fs::perms::none);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "no permission" && ::geteuid() == 0) continue;  // root reads anyway
        TestDir dir;
        const fs::path file = dir / "prefs.json";
        c.make(file);
        // Reads the type of the entry itself without following links, so the two link cases can be
        // compared afterwards as well.
        const auto type = fs::symlink_status(file).type();
        // The first open happens in a child, so a store that blocks on the FIFO fails here before
        // the test opens one in its own process.
        ASSERT_TRUE(finishesWithin(std::chrono::seconds(10), [&] { PrefStore store(dir.path()); }));
        eng::log().clear();
        {
            PrefStore store(dir.path());
            EXPECT_TRUE(store.entries().empty());
            // Saving is off altogether here, unlike in a directory that merely refuses files,
            // because a save would replace something whose contents are unknown.
            EXPECT_FALSE(store.savingEnabled());
            EXPECT_FALSE(store.canSave());
            EXPECT_EQ(countLogLinesContaining("saving nothing this session"), 1);
            store.setInt("currency", 9);
            EXPECT_EQ(store.getInt("currency"), 9);
            EXPECT_FALSE(store.flush());
        }
        EXPECT_EQ(fs::symlink_status(file).type(), type);
        EXPECT_TRUE(brokenFiles(dir.path()).empty());
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
        // Only the case without permission leaves a regular file. Once it is readable again it
        // must give the original 140, not the 9 set in memory.
        if (type == fs::file_type::regular) {
            fs::permissions(file, fs::perms::owner_all);
            PrefStore readable(dir.path());
            EXPECT_EQ(readable.getInt("currency"), 140);
        }
    }
}
