#pragma once
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace eng {

// Records every address, as a phone would accept app links too (the state dump's `urls`).
// A script can make it a machine with no way to open pages: then every address is refused.
class ScriptedUrlOpener : public UrlOpener {
public:
    bool open(std::string_view url) override {
        if (refusing_) return false;
        opened_.emplace_back(url);
        return true;
    }
    void setRefusing(bool refusing) { refusing_ = refusing; }
    bool refusing() const { return refusing_; }
    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
    bool refusing_ = false;
};

}  // namespace eng
