#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/ScriptedShareSheet.h"

namespace eng {

// A desktop has no share sheet: the text goes to the clipboard (the window backend hands in its
// clipboard call) and the share is recorded.
class DesktopShareSheet final : public ScriptedShareSheet {
public:
    using ClipboardSink = std::function<void(std::string_view text)>;

    void setClipboard(ClipboardSink sink) { clipboard_ = std::move(sink); }

    void share(std::string_view subject, std::string_view text, std::string_view chooserTitle) override {
        if (clipboard_) clipboard_(text);
        record({std::string(subject), std::string(text), std::string(chooserTitle), bool(clipboard_)});
    }

private:
    ClipboardSink clipboard_;
};

}  // namespace eng
