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
    // Copies the text; false when the copy failed.
    using ClipboardSink = std::function<bool(std::string_view text)>;

    void setClipboard(ClipboardSink sink) { clipboard_ = std::move(sink); }
    // Where a picture can go with the text (the page's share sheet): takes both; false when
    // neither went anywhere.
    using PictureSink = std::function<bool(std::string_view text, std::string_view picture)>;
    void setPictureSink(PictureSink sink) { picture_ = std::move(sink); }

    void share(std::string_view subject, std::string_view text, std::string_view chooserTitle) override {
        bool copied = clipboard_ && clipboard_(text);
        record({std::string(subject), std::string(text), std::string(chooserTitle), copied});
    }
    // The picture goes with the text where a picture sink takes it; otherwise it stays where the
    // app wrote it and the text goes to the clipboard as above.
    void sharePicture(std::string_view subject, std::string_view text, std::string_view chooserTitle,
                      std::string_view picture) override {
        bool copied = picture_ ? picture_(text, picture) : clipboard_ && clipboard_(text);
        record({std::string(subject), std::string(text), std::string(chooserTitle), copied, std::string(picture)});
    }

private:
    ClipboardSink clipboard_;
    PictureSink picture_;
};

}  // namespace eng
