/*
 * Times how fast a generated replay is verified and then drained, at two lengths, so heap use that
 * grew with the file would show. The file is written before the timed loop, and its folder is
 * removed when the benchmark function returns. Each iteration opens a new reader, checks the file
 * with the gate judging the events, hands the gate the header, and only then pops the events.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/AllocCounter.h"
#include "engine/backend/Replay.h"
#include "engine/backend/ReplayReader.h"
#include "src/app/ReplayGate.h"

namespace {

// A sealed replay of `events` input lines in a temporary folder.
struct BigReplay {
    std::filesystem::path dir, file;
    explicit BigReplay(uint64_t events) {
        std::string templ = (std::filesystem::temp_directory_path() / "twirqs-bench-XXXXXX").string();
        // mkdtemp fills in the X's in place, so templ holds the real folder name afterwards.
        if (::mkdtemp(templ.data())) dir = templ;
        file = dir / "big.replay";
        std::ofstream out(file, std::ios::binary);
        uint64_t h = eng::Replay::kChecksumStart;
        // Each piece continues the checksum from the last, so h covers all text put so far, in
        // order.
        auto put = [&](const std::string& s) {
            h = eng::Replay::checksum(s, h);
            out << s;
        };
        put("twirqs-replay 1\nversion 0.1.0\nseed 7\nset services scripted\nprefs {\"currency\":140}\n");
        std::string chunk;
        for (uint64_t i = 0; i < events; ++i) {
            // Presses and releases alternate on even frames: i = 0 gives "0 in dh 320.5 480.25", i
            // = 1 gives "2 in u 320 480".
            chunk += std::to_string(i * 2) + (i % 2 ? " in u 320 480\n" : " in dh 320.5 480.25\n");
            if (chunk.size() > (1u << 16)) {
                put(chunk);
                chunk.clear();
            }
        }
        put(chunk + "end " + std::to_string(events * 2) +
            " {\"frame\":1,\"score\":0,\"coins\":0,\"state\":\"MainMenu\",\"ballRotation\":0,\"digest\":\"0123456789abcdef\"}\n");
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
        // Written past put, so the sum does not cover its own line.
        out << "sum " << hex << "\n";
    }
    ~BigReplay() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Checking a replay file through the gate and reading its events as a replay plays them: the
// bytes a second and the most heap held at once, which does not grow with the file.
void BM_ReplayCheckAndRead(benchmark::State& state) {
    BigReplay big(uint64_t(state.range(0)));
    twq::ReplayGate gate;
    uint64_t peak = 0;
    for (auto _ : state) {
        // Reset before the reader exists, so the peak belongs to this iteration alone.
        eng_bench::resetPeakBytes();
        uint64_t before = eng_bench::liveBytes();
        std::string error;
        auto reader = eng::ReplayReader::open(big.file, error);
        auto header = reader->check("", error, [&](const eng::ReplayEvent& e, std::string& why) { return gate.event(e, why); });
        if (!header || !gate.header(*header, error)) state.SkipWithError(error.c_str());
        for (const eng::ReplayEvent* e = reader->peek(); e; e = reader->peek()) reader->pop();
        peak = std::max(peak, eng_bench::peakBytes() - before);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(big.file)));
    state.counters["file_MB"] = double(std::filesystem::file_size(big.file)) / 1e6;
    state.counters["peak_heap_KB"] = double(peak) / 1e3;
}
BENCHMARK(BM_ReplayCheckAndRead)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
