#pragma once
#include "engine/core/Component.h"

namespace eng {
class Text;
}

// The small mark by the score: how many points this run is ahead of (+12) or behind (-5) the
// best run of its mode and speed at the same moment. RunTracks sets it after each frame; the
// text changes only when the number does.
class PaceMark : public eng::ComponentOf<PaceMark> {
public:
    const char* typeName() const override { return "PaceMark"; }
    void awake() override;
    void onDestroy() override;

    void Show(int pace);
    void Hide();
    bool Shown() const { return shown_; }

    // "+12", "-5", "±0".
    static void Format(int pace, char* out, int size);

    static inline PaceMark* instance = nullptr;

private:
    eng::Text* text_ = nullptr;
    bool shown_ = false;
    int pace_ = 0;
};
