#pragma once
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace eng {

class WebRenderer;

// Draws a frame into a picture the page keeps, away from the game's canvas (a card to share):
// the page's own WebGL painter on a hidden canvas of the picture's size, with a context of its
// own. After each present the page holds the picture as a PNG under the name given; the browser
// encodes it off the frame, and WebPage::sharePicture hands it to the share. The game's canvas's
// context is current again when present returns.
class WebPictureRenderer final : public Renderer {
public:
    WebPictureRenderer(int width, int height);
    ~WebPictureRenderer() override;
    WebPictureRenderer(const WebPictureRenderer&) = delete;
    WebPictureRenderer& operator=(const WebPictureRenderer&) = delete;

    // False when the page gives no WebGL for the picture; present() then keeps nothing.
    bool ok() const;
    // The name the next picture is kept under ("twirqs-classic-12.png").
    void setName(std::string name) { name_ = std::move(name); }
    // Whether the last present left a picture with the page.
    bool kept() const { return kept_; }

    void present(const DrawList& frame) override;

private:
    std::unique_ptr<WebRenderer> renderer_;
    int width_, height_;
    std::string name_;
    bool kept_ = false;
    double frames_ = 0;
};

}  // namespace eng
