#pragma once
#include <string_view>

#include "engine/platform/PlatformService.h"

namespace eng {

// The system share sheet: a text with a subject, the app chooser shown under a title.
class ShareSheet : public PlatformService {
public:
    virtual void share(std::string_view subject, std::string_view text, std::string_view chooserTitle) = 0;
    // The same with a picture file the app wrote (or is writing) beside the text; a sheet that
    // cannot share pictures shares the text alone.
    virtual void sharePicture(std::string_view subject, std::string_view text, std::string_view chooserTitle,
                              std::string_view /*picture*/) {
        share(subject, text, chooserTitle);
    }
};

}  // namespace eng
