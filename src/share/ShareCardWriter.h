#pragma once
#include <filesystem>

#include "src/share/ShareCard.h"

// Writes share cards as PNG files away from the frame: drawing one takes longer than a frame, so
// a thread of its own draws and writes it. The browser build cannot draw cards yet and says so.
class ShareCardWriter {
public:
    // False when cards cannot be written here; otherwise the file appears shortly.
    static bool Write(const twq::ShareCard& card, const std::filesystem::path& file);
    // Waits for every card handed over so far (tests, quitting).
    static void Drain();
};
