#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "src/daily/DailySeed.h"
#include "src/share/ShareCard.h"

// The way the ball went in the run under way and in the last one: its angle around the centre at
// every frame of play, and the score at the end. The share card draws it. The per-frame record
// costs one float: room for ten minutes is kept from the start, so a run allocates nothing.
class RunPath : public eng::ComponentOf<RunPath> {
public:
    struct Run {
        std::vector<float> angles;  // degrees, one per frame of play
        int score = 0;
        int mode = 0;
        bool fast = false;
        std::optional<twq::DailySeed::Date> daily;  // the day of a daily run
        // The built-in player played some of it: not the player's own run to boast of.
        bool builtInPlayer = false;
    };

    const char* typeName() const override { return "RunPath"; }
    void awake() override;
    void onDestroy() override;
    void update() override;

    // The run under way, or the last one once it has ended; empty before the first.
    const Run& LastRun() const { return last_; }
    // The share card of the last run: its mode, speed, score and path, today's date (a daily
    // run's own day), the palette and look in use.
    twq::ShareCard Card() const;
    // Draws the last run's card into DATA-DIR/shares away from the frame and gives its file;
    // empty before the first run. The file is named the same where none is written (a replay's
    // store in memory; the page, which keeps the picture for the share), so the share is the
    // same everywhere.
    std::filesystem::path WriteCard() const;
    // The built-in player played in this frame (told after each frame it is on): the run under
    // way, from its start to the menu, is its.
    void BuiltInPlayerPlayed() {
        if (runOpen_) last_.builtInPlayer = true;
    }

    static inline RunPath* instance = nullptr;

private:
    Run last_;
    bool playing_ = false;
    bool runOpen_ = false;  // from a run's first frame of play until the menu is back
};
