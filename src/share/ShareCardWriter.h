#pragma once
#include <filesystem>

#include "src/share/ShareCard.h"

// Writes share cards as PNG files away from the frame: drawing one in software takes longer than
// a frame, so on the desktop a thread of its own draws and writes it. The page draws it with its
// own painter and keeps it for the share instead of writing a file; the node build draws none.
class ShareCardWriter {
public:
    // False when cards cannot be written here; otherwise the file appears shortly.
    static bool Write(const twq::ShareCard& card, const std::filesystem::path& file);
    // Waits for every card handed over so far (tests, quitting).
    static void Drain();
};
