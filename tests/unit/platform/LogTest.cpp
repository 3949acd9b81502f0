/*
 * Checks the log's in-memory ring and its optional echo to a file. The ring keeps a fixed number
 * of lines, drops the oldest when full and returns the text as it was written. The file gets the
 * same lines with a prefix for warnings and errors.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "tests/unit/prefs/TestDir.h"

using eng::Log;
using eng::LogLevel;

TEST(Log_Ring, KeepsTheLastLinesOldestFirstAsWritten) {
    Log log(3);
    EXPECT_TRUE(log.lastLines(5).empty());
    log.info("Exit");
    log.warning("Video was skipped - Do NOT reward the player");
    EXPECT_EQ(log.lastLines(5), (std::vector<std::string>{"Exit", "Video was skipped - Do NOT reward the player"}));
    log.error("Video failed to show");
    log.info("four");
    log.info("five");
    // Five lines went into three slots, so "four" pushed out "Exit" and "five" pushed out the
    // skipped-video warning.
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log.lastLines(3), (std::vector<std::string>{"Video failed to show", "four", "five"}));
    EXPECT_EQ(log.lastLines(2), (std::vector<std::string>{"four", "five"}));
    EXPECT_EQ(log.lastLines(0), std::vector<std::string>{});
    EXPECT_EQ(log.lastEntries(3)[0].level, LogLevel::Error);
    log.clear();
    EXPECT_EQ(log.size(), 0u);
    log.info("after");
    EXPECT_EQ(log.lastLines(3), std::vector<std::string>{"after"});
}

TEST(Log_Ring, TakesLinesFromManyThreads) {
    // Room for more than the 8 × 1000 lines written, so a missing line means a lost write and not
    // a full ring.
    Log log(100000);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 1000; ++i) log.info(std::to_string(t) + ":" + std::to_string(i));
        });
    for (auto& th : threads) th.join();
    auto lines = log.lastLines(100000);
    EXPECT_EQ(lines.size(), 8000u);
    // Each line's text is unique, so 8000 distinct ones means none was doubled or overwritten.
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 8000u);
}

TEST(Log_Echo, FileGetsLevelPrefixesTheRingDoesNot) {
    TestDir dir;
    Log log;
    ASSERT_TRUE(log.echoToFile(dir / "log.txt"));
    log.info("Custom ads : Has Alpha Ad");
    log.warning("careful");
    log.error("broken");
    ASSERT_TRUE(log.echoToFile({}));  // closes and flushes
    EXPECT_EQ(readFile(dir / "log.txt"), "Custom ads : Has Alpha Ad\nwarning: careful\nerror: broken\n");
    EXPECT_EQ(log.lastLines(3), (std::vector<std::string>{"Custom ads : Has Alpha Ad", "careful", "broken"}));
    // A missing folder is not created; opening fails and the caller is told.
    EXPECT_FALSE(log.echoToFile(dir / "no-such-dir" / "log.txt"));
}
