// A scenario script: read and checked line by line; a refusal names its line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/scenario/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = twq::ScenarioScript::parse(text, error);
    if (!script && error.rfind("line ", 0) != 0) std::abort();
    return 0;
}
