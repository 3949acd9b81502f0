#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/PlatformService.h"

namespace eng {

// The system's opening of an address (store page, social page, profiles).
class UrlOpener : public PlatformService {
public:
    // Told, on the game's thread in a later frame, when an address that open() handed on could
    // not be opened after all (a launcher with no browser behind it). One listener at a time.
    using FailureListener = std::function<void(std::string_view url)>;

    // True when the address was handed on; false when it was refused or nothing could take it.
    virtual bool open(std::string_view url) = 0;

    void setFailureListener(FailureListener listener) { failed_ = std::move(listener); }

protected:
    void reportFailure(std::string_view url) {
        if (failed_) failed_(url);
    }

private:
    FailureListener failed_;
};

}  // namespace eng
