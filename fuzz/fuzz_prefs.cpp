// The stored settings file as the store finds it at start: read, kept aside when damaged, saved
// again. Every value the store then holds reads back after a reopen.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"

namespace fs = std::filesystem;

namespace {

const fs::path& workDir() {
    static const fs::path dir = [] {
        // In memory where there is such a place: saves sync the disk.
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string templ = (base / "twirqs-fuzz-prefs-XXXXXX").string();
        if (!::mkdtemp(templ.data())) std::abort();
        return fs::path(templ);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = workDir();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    std::ofstream(dir / eng::PrefStore::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::vector<std::pair<std::string, eng::PrefValue>> held;
    {
        eng::PrefStore store(dir, std::chrono::milliseconds(0), eng::PrefStore::Writer::Caller);
        held = store.entries();
        store.setInt("fuzzed", 1);
    }
    eng::PrefStore reopened(dir, std::chrono::milliseconds(0), eng::PrefStore::Writer::Caller);
    for (const auto& [key, value] : held) {
        if (key == "fuzzed") continue;
        if (const int* n = std::get_if<int>(&value)) {
            if (reopened.getInt(key, *n == 0 ? 1 : 0) != *n) std::abort();
        } else if (!reopened.hasKey(key)) {
            std::abort();
        }
    }
    eng::log().clear();
    return 0;
}
