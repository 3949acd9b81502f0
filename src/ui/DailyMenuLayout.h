#pragma once

namespace eng {
class GameObject;
}
class DailyRun;

// The daily run's lines on the main menu, under the scores: "Daily · 2 Jan" while the daily is
// chosen (with "practice" once the day's entry is played) and the streak once there is one.
class DailyMenuLayout {
public:
    static void Build(DailyRun& daily, eng::GameObject& menu);
};
