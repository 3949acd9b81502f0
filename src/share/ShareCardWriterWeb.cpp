#include "src/share/ShareCardWriter.h"

// The page has no software painter of its own; its shares go without a picture.
bool ShareCardWriter::Write(const twq::ShareCard&, const std::filesystem::path&) { return false; }

void ShareCardWriter::Drain() {}
