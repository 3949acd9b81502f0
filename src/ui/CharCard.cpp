/*
 * Holds one carousel card's lock state and cost, and takes its name from its picture's path. Only
 * an unlock state of 1 counts as unlocked; any other value shows the lock.
 */
#include "src/ui/CharCard.h"

#include "engine/log/Log.h"

void CharCard::Init(int charIndex, int ischarUnlocked, int charCost) {
    index = charIndex;
    // A card unlocked through a link costs 0 whatever price is passed in; UpdateCost keeps the
    // same rule.
    cost = openURLToUnlock ? 0 : charCost;
    UpdateCard(ischarUnlocked);
}

void CharCard::UpdateCard(int unlockState) {
    isUnlocked = unlockState;
    // A locked card shows only its lock.
    characterImage.setActive(isUnlocked == 1);
    lockImage.setActive(isUnlocked != 1);
}

std::string CharCard::UpdateForCenter() {
    if (isUnlocked != 1) lockImage.ScaleTo({0.7f, 0.7f, 0.7f}, 0.3f);
    return GetCharName();
}

void CharCard::UpdateForSide() {
    if (isUnlocked != 1) lockImage.ScaleTo({1, 1, 1}, 0.3f);
}

std::string CharCard::GetCharName() const {
    auto* img = characterImage.image.get();
    if (!img) return {};
    const std::string& path = img->sprite;
    size_t slash = path.rfind('/');
    // "chars/Fox" gives "Fox", and a path without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void CharCard::UpdateCost(int Newcost) {
    cost = openURLToUnlock ? 0 : Newcost;
    eng::log().info("Update The Cost");
}
