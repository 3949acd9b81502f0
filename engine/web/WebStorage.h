#pragma once
#include <string>

namespace eng {

// Keeps a folder of the in-memory file system in the browser's storage (localStorage), one entry
// per file, each written whole in one call, so a closed tab keeps everything saved before it; its
// replays folder too, after the files beside it, as far as the storage's quota lets it (a replay
// that does not fit stays until the page closes, said once in the log).
// The preference store works on the folder as on the desktop; this only carries it over.
class WebStorage {
public:
    explicit WebStorage(std::string dir) : dir_(std::move(dir)) {}

    // Fills the folder from the storage; before the store reads it. False when the browser has
    // no storage for the page (the game then keeps its settings for this visit only).
    bool load();
    // Writes the folder's files that changed into the storage and drops entries of files gone;
    // false when the files beside the replays could not be kept.
    bool save();
    // The last save left a replay out for want of room.
    bool replaysFull() const { return replaysFull_; }

    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    bool warned_ = false;
    bool replaysFull_ = false;
};

}  // namespace eng
