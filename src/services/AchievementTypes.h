#pragma once
#include <string>

// One achievement threshold: the counter value and the game service's id of the achievement.
struct AchievementTypes {
    int Count = 0;
    std::string Key;
};
