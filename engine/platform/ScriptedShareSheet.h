#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ShareSheet.h"

namespace eng {

// Records every share (the state dump's `shares`).
class ScriptedShareSheet : public ShareSheet {
public:
    struct Share {
        std::string subject, text, title;
        bool copied = false;  // the text went to the clipboard
        std::string picture;  // the picture file shared with it, if any
    };
    // One listener (the desktop's stand-in sheet), told at once, inside the call that shared.
    using Listener = std::function<void(const Share&)>;

    void share(std::string_view subject, std::string_view text, std::string_view chooserTitle) override {
        record({std::string(subject), std::string(text), std::string(chooserTitle), false});
    }
    void sharePicture(std::string_view subject, std::string_view text, std::string_view chooserTitle,
                      std::string_view picture) override {
        record({std::string(subject), std::string(text), std::string(chooserTitle), false, std::string(picture)});
    }
    const std::vector<Share>& shares() const { return shares_; }
    void clear() { shares_.clear(); }
    void setListener(Listener listener) { listener_ = std::move(listener); }

protected:
    void record(Share s) {
        shares_.push_back(s);
        // The listener gets its own copy: it may share again.
        if (listener_) listener_(s);
    }

private:
    std::vector<Share> shares_;
    Listener listener_;
};

}  // namespace eng
