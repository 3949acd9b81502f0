#include "engine/web/WebPictureRenderer.h"
#include "src/share/ShareCardWriter.h"

// The page has no threads and no software painter: its own WebGL painter draws the card on a
// canvas of the card's size, in the frame of the share (a few milliseconds), and the browser
// encodes the PNG away from the frame. The page keeps it under the file's name for the share
// that follows (WebPage::sharePicture); nothing is written to the page's files.
bool ShareCardWriter::Write(const twq::ShareCard& card, const std::filesystem::path& file) {
    static eng::WebPictureRenderer picture(twq::ShareCard::kWidth, twq::ShareCard::kHeight);
    picture.setName(file.filename().string());
    card.draw(picture);
    return picture.kept();
}

void ShareCardWriter::Drain() {}
