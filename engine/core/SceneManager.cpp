/*
 * Queues requests to load and unload scenes and carries them out in order when the engine calls
 * process. load and unload look the scene up and append to pending_; the loaded set, the active
 * scene and the scene's objects change in process. Each load gets a fresh id, by which its objects
 * are later destroyed. Requests and loaded entries point into scenes_, so scenes have to be added
 * before the first load: growing that vector moves its elements.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace eng {

void SceneManager::add(SceneInfo info) { scenes_.push_back(std::move(info)); }

const SceneInfo* SceneManager::byIndex(int buildIndex) const {
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

const SceneInfo* SceneManager::byName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

bool SceneManager::load(int buildIndex, LoadMode mode) {
    const SceneInfo* s = byIndex(buildIndex);
    if (!s) {
        log().error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return false;
    }
    pending_.push_back({s, mode, false});
    return true;
}

bool SceneManager::load(std::string_view name, LoadMode mode) {
    const SceneInfo* s = byName(name);
    if (!s) {
        log().error("Scene '" + std::string(name) + "' couldn't be loaded");
        return false;
    }
    pending_.push_back({s, mode, false});
    return true;
}

// A scene whose load is still queued can be unloaded too. Requests keep their order, so a load of
// A followed by an unload of A in one frame builds A and then destroys it.
bool SceneManager::unload(std::string_view name) {
    const SceneInfo* s = byName(name);
    if (!s ||
        (!isLoaded(name) && std::none_of(pending_.begin(), pending_.end(), [&](auto& r) { return r.scene == s && !r.unload; }))) {
        log().warning("Scene to unload is not loaded: " + std::string(name));
        return false;
    }
    pending_.push_back({s, LoadMode::Additive, true});
    return true;
}

bool SceneManager::unload(int buildIndex) {
    const SceneInfo* s = byIndex(buildIndex);
    return s ? unload(s->name) : false;
}

bool SceneManager::isLoaded(std::string_view name) const { return idOf(name) != 0; }

// Replays the queue over the present state. With A loaded, and a load of B in place and then an
// unload of B queued, A turns false at the first request, while B turns true and then false.
bool SceneManager::willBeLoaded(std::string_view name) const {
    bool loaded = isLoaded(name);
    for (auto& r : pending_) {
        if (r.scene->name == name) loaded = !r.unload;
        // A load in place takes every other scene away.
        else if (!r.unload && r.mode == LoadMode::Single) loaded = false;
    }
    return loaded;
}

// 0 means not loaded, as ids start at 1. If a scene was loaded twice, this gives the older copy,
// so one unload removes one copy.
int SceneManager::idOf(std::string_view name) const {
    for (auto& l : loaded_)
        if (l.scene->name == name) return l.id;
    return 0;
}

std::vector<std::string> SceneManager::loadedNames() const {
    std::vector<std::string> names;
    for (auto& l : loaded_) names.push_back(l.scene->name);
    return names;
}

int SceneManager::subscribe(Listener l) {
    listeners_.emplace_back(nextToken_, std::move(l));
    return nextToken_++;
}

void SceneManager::unsubscribe(int token) {
    std::erase_if(listeners_, [&](auto& p) { return p.first == token; });
}

void SceneManager::process(Engine& e) {
    if (pending_.empty()) return;
    // Requests made while these are carried out (by a scene-loaded listener) wait for the next frame.
    std::vector<Request> work;
    work.swap(pending_);
    for (auto& r : work) {
        if (r.unload) {
            int id = idOf(r.scene->name);
            // Two unloads of a scene loaded once both pass the check in unload when made in the
            // same frame; the second finds no id here and is skipped.
            if (!id) continue;
            e.destroySceneObjects(id);
            std::erase_if(loaded_, [&](auto& l) { return l.id == id; });
            if (active_ == id) active_ = loaded_.empty() ? 0 : loaded_.front().id;
            continue;
        }
        if (r.mode == LoadMode::Single) {
            for (auto& l : loaded_) e.destroySceneObjects(l.id);
            loaded_.clear();
        }
        int id = nextId_++;
        // Entered before build runs, so isLoaded is already true for code that build calls.
        loaded_.push_back({id, r.scene});
        if (r.mode == LoadMode::Single || active_ == 0) active_ = id;
        int saved = e.buildingScene_;
        e.buildingScene_ = id;
        if (r.scene->build) r.scene->build(e);
        e.buildingScene_ = saved;
        // Listeners may unsubscribe while they are told.
        auto listeners = listeners_;
        // Looping over the copy keeps the loop valid when a listener changes listeners_. The
        // lookup in the live list skips one that an earlier listener removed; one added meanwhile
        // first hears of the next scene.
        for (auto& [token, l] : listeners) {
            // A lambda cannot capture a structured binding in every compiler we build with.
            const auto key = token;
            if (std::any_of(listeners_.begin(), listeners_.end(), [key](auto& p) { return p.first == key; })) l(*r.scene, r.mode);
        }
    }
}

}  // namespace eng
