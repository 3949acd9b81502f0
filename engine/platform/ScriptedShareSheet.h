#pragma once
#include <string>
#include <vector>

#include "engine/platform/ShareSheet.h"

namespace eng {

// Records every share (the state dump's `shares`).
class ScriptedShareSheet : public ShareSheet {
public:
    struct Share {
        std::string subject, text, title;
    };

    void share(std::string_view subject, std::string_view text, std::string_view chooserTitle) override {
        shares_.push_back({std::string(subject), std::string(text), std::string(chooserTitle)});
    }
    const std::vector<Share>& shares() const { return shares_; }
    void clear() { shares_.clear(); }

private:
    std::vector<Share> shares_;
};

}  // namespace eng
