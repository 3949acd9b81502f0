#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/prefs/PrefStore.h"
#include "tests/unit/prefs/TestDir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 12;

std::string keyName(int i) {
    std::string name = std::to_string(i);
    name.insert(name.begin(), 'k');  // not "k" + ...: g++ 12 at -O3 warns falsely on that
    return name;
}

// The child: every generation writes k0..k11 and then "s", all to the generation number, then
// flushes; the background writer saves in between too. It first completes the generation the
// last child was killed in. It never returns: the parent kills it.
[[noreturn]] void writeUntilKilled(const fs::path& dir, int readyFd) {
    try {
        eng::PrefStore store(dir, std::chrono::milliseconds(0));
        int gen = store.getInt(keyName(0), 0);
        char ok = 1;
        if (::write(readyFd, &ok, 1) != 1) ::_exit(3);
        ::close(readyFd);
        for (;; ++gen) {
            for (int i = 0; i < kKeys; ++i) store.setInt(keyName(i), gen);
            store.setString("s", std::to_string(gen));
            store.flush();
        }
    } catch (...) {
        ::_exit(2);
    }
}

// A complete snapshot of the child's writes: the keys in write order hold g for a prefix and
// g - 1 after it (the writer may have saved between two writes; a key not yet written counts
// as -1). Returns g, or -1 if the file is no such snapshot.
int snapshotGeneration(const nlohmann::json& values) {
    std::vector<int> seq;
    for (int i = 0; i < kKeys; ++i) {
        auto it = values.find(keyName(i));
        if (it == values.end()) {
            seq.push_back(-1);
        } else if (it->is_number_integer()) {
            seq.push_back(it->get<int>());
        } else {
            return -1;
        }
    }
    auto s = values.find("s");
    if (s == values.end()) {
        seq.push_back(-1);
    } else if (s->is_string()) {
        seq.push_back(std::stoi(s->get<std::string>()));
    } else {
        return -1;
    }
    int top = seq.front();
    bool dropped = false;
    for (int v : seq) {
        if (v == top && !dropped) continue;
        if (v == top - 1) {
            dropped = true;
            continue;
        }
        return -1;
    }
    return top;
}

}  // namespace

// SIGKILL at random moments while the store saves as fast as it can: the file that is left
// must always parse and hold a complete state no older than the one before.
TEST(Prefs_Crash, KillAtAnyMomentLeavesOldOrNewerCompleteFile) {
    TestDir dir;
    eng::Random rng(20240611);
    int lastGen = 0;
    int roundsWithProgress = 0;
    bool everSaved = false;
    // On a loaded machine the writer may be slow to get going: keep killing it, past the first
    // thirty rounds if need be, until it has been caught saving often enough.
    for (int round = 0; round < 400 && (round < 30 || roundsWithProgress < 10); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            writeUntilKilled(dir.path(), ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        ssize_t got = ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(rng.range(500, 8000)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_EQ(got, 1) << "the writer did not start";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

        fs::path file = dir / "prefs.json";
        if (!everSaved && !fs::exists(file)) continue;  // killed before its first save
        everSaved = true;
        auto doc = nlohmann::json::parse(readFile(file), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "the file does not parse";
        ASSERT_TRUE(doc.contains("values"));
        int gen = snapshotGeneration(doc["values"]);
        ASSERT_GE(gen, lastGen) << doc.dump();
        if (gen > lastGen) ++roundsWithProgress;
        lastGen = gen;
    }
    EXPECT_GE(roundsWithProgress, 10) << "the writer was hardly ever caught saving";

    // And the store itself reads the last file as it is, keeping nothing aside.
    eng::PrefStore store(dir.path());
    EXPECT_EQ(store.getInt(keyName(0)), lastGen);
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
}
