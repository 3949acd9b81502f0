#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/AllocCounter.h"
#include "engine/backend/Replay.h"
#include "engine/backend/ReplayReader.h"
#include "src/app/ReplayPlayer.h"
#include "tests/unit/prefs/TestDir.h"

// What checking and playing a replay file costs in memory does not grow with the file: a large
// one is read as a stream, never held whole.
namespace {

constexpr uint64_t kEvents = 1'500'000;  // about 30 MB of lines
constexpr uint64_t kBound = 4u << 20;    // far below the file, far above a line and the buffer

// Writes a sealed replay of kEvents input lines, `tail` before the end line, without holding it.
void writeReplay(const std::filesystem::path& file, const std::string& tail, bool damaged = false) {
    std::ofstream out(file, std::ios::binary);
    uint64_t h = eng::Replay::kChecksumStart;
    auto put = [&](const std::string& s) {
        h = eng::Replay::checksum(s, h);
        out << s;
    };
    put("twirqs-replay 1\nversion " TWIRQS_VERSION
        "\nseed 7\nset services scripted\nset offline 0\nset dev 0\n"
        "prefs {\"keyIsFirstTimeLaunch\":1}\n");
    std::string chunk;
    for (uint64_t i = 0; i < kEvents; ++i) {
        chunk += std::to_string(i * 2) + (i % 2 ? " in u 320 480\n" : " in dh 320.5 480.25\n");
        if (chunk.size() > (1u << 16)) {
            put(chunk);
            chunk.clear();
        }
    }
    put(chunk);
    put(tail + "end " + std::to_string(kEvents * 2 + 1) +
        " {\"frame\":1,\"score\":0,\"coins\":0,\"state\":\"MainMenu\",\"ballRotation\":0,\"digest\":\"0123456789abcdef\"}\n");
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(damaged ? h + 1 : h));
    out << "sum " << hex << "\n";
}

TEST(Memory_Replay, CheckingAndPlayingALargeFileTakesLittleMemory) {
    TestDir dir;
    struct Case {
        const char* name;
        std::string tail;
        bool damaged;
        const char* error;  // empty: it holds
    } cases[] = {
        {"sound", "", false, ""},
        {"refused at its last event", std::to_string(kEvents * 2) + " cmd link store https://example.com/\n", false,
         "holds no commands"},
        {"damaged", "", true, "checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = dir / "big.replay";
        writeReplay(file, c.tail, c.damaged);
        ASSERT_GT(std::filesystem::file_size(file), 20u << 20);

        eng_bench::resetPeakBytes();
        const uint64_t before = eng_bench::liveBytes();
        std::string error;
        eng::Replay header;
        auto reader = twq::ReplayPlayer::open(file, header, error);
        if (*c.error) {
            EXPECT_FALSE(reader);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            ASSERT_TRUE(reader) << error;
            uint64_t events = 0, lastFrame = 0;
            for (const eng::ReplayEvent* e = reader->peek(); e; e = reader->peek()) {
                lastFrame = e->frame;
                ++events;
                reader->pop();
            }
            EXPECT_EQ(events, kEvents);
            EXPECT_EQ(lastFrame, (kEvents - 1) * 2);
            EXPECT_TRUE(reader->playError().empty()) << reader->playError();
        }
        EXPECT_LT(eng_bench::peakBytes() - before, kBound);
        std::printf("%s: %llu bytes at the peak for a file of %llu\n", c.name,
                    static_cast<unsigned long long>(eng_bench::peakBytes() - before),
                    static_cast<unsigned long long>(std::filesystem::file_size(file)));
    }
}

}  // namespace
