#pragma once
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace eng {

// Records every address, as a phone would accept app links too (the state dump's `urls`).
class ScriptedUrlOpener : public UrlOpener {
public:
    bool open(std::string_view url) override {
        opened_.emplace_back(url);
        return true;
    }
    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

}  // namespace eng
