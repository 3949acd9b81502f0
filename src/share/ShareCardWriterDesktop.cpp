/*
 * Hands each card to one shared file writer as a job that encodes the PNG.
 */
#include <string>

#include "engine/prefs/FileWriter.h"
#include "src/share/ShareCardWriter.h"

namespace {
eng::FileWriter& Writer() {
    static eng::FileWriter writer;
    return writer;
}
}  // namespace

bool ShareCardWriter::Write(const twq::ShareCard& card, const std::filesystem::path& file) {
    // The card is captured by copy, since the job may outlive the caller's.
    Writer().write(file, [card] {
        std::vector<uint8_t> png = card.png();
        return std::string(png.begin(), png.end());
    });
    return true;
}

void ShareCardWriter::Drain() { Writer().drain(); }
