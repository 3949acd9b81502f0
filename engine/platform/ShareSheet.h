#pragma once
#include <string_view>

#include "engine/platform/PlatformService.h"

namespace eng {

// The system share sheet: a text with a subject, the app chooser shown under a title.
class ShareSheet : public PlatformService {
public:
    virtual void share(std::string_view subject, std::string_view text, std::string_view chooserTitle) = 0;
};

}  // namespace eng
