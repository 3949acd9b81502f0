#include "src/share/ShareCardWriter.h"

// The node build draws nothing (its painter is a stand-in): its shares go without a picture.
bool ShareCardWriter::Write(const twq::ShareCard&, const std::filesystem::path&) { return false; }

void ShareCardWriter::Drain() {}
