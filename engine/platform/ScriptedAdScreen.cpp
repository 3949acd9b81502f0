/*
 * Holds the single advert slot the networks compete for. begin claims it for one owner and refuses
 * others until it is free. end, called by a script or by update when time runs out, frees it and
 * tells the owner how it went.
 */
#include "engine/platform/ScriptedAdScreen.h"

#include <algorithm>

#include "engine/platform/ScriptedAdNetwork.h"

namespace eng {

ScriptedAdScreen::~ScriptedAdScreen() {
    for (ScriptedAdNetwork* n : networks_) n->screenGone();
}

std::optional<ScriptedAdScreen::Record> ScriptedAdScreen::current() const {
    if (!owner_) return std::nullopt;
    return Record{owner_->id(), kind_};
}

bool ScriptedAdScreen::begin(ScriptedAdNetwork& owner, AdKind kind, double length) {
    if (owner_) return false;
    owner_ = &owner;
    kind_ = kind;
    elapsed_ = 0;
    length_ = length;
    shown_.push_back({owner.id(), kind});
    return true;
}

bool ScriptedAdScreen::end(AdEnd how) {
    if (!owner_) return false;
    ScriptedAdNetwork* owner = owner_;
    // Freed before the callback, so busy() is already false inside it.
    owner_ = nullptr;
    owner->endedOnScreen(kind_, how);
    return true;
}

void ScriptedAdScreen::update(double unscaledDt) {
    if (!owner_ || length_ <= 0) return;
    elapsed_ += unscaledDt;
    if (elapsed_ >= length_) finish();
}

void ScriptedAdScreen::clearRecords() {
    shown_.clear();
    loads_.clear();
}

void ScriptedAdScreen::forget(const ScriptedAdNetwork& owner) {
    // An owner that leaves mid-advert gives up the slot without endedOnScreen being called.
    if (owner_ == &owner) owner_ = nullptr;
    std::erase(networks_, &owner);
}

}  // namespace eng
