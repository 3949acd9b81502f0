#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class Engine;
class Canvas;
class SpriteRenderer;
class Camera;
class EventSystem;

// What one engine has to draw and point at: the sprite renderers, cameras, canvases and event
// systems that are in play (active and enabled). Components add themselves when enabled and leave when disabled or
// destroyed, so drawing never scans the whole scene.
//
// One registry per engine, made on first use and kept alive by the engine itself (a frame hook
// holds it), so it goes with its engine and a later engine never sees a stale one.
class DrawRegistry {
public:
    static DrawRegistry& of(Engine& e);

    std::vector<SpriteRenderer*> sprites;  // sorted for drawing by sortSprites()
    std::vector<Camera*> cameras;
    std::vector<Canvas*> canvases;
    std::vector<EventSystem*> eventSystems;  // the first is the one that acts
    bool interfaceInstalled = false;

    // Draw order of sprites: sorting order, then creation order. In place and allocation free;
    // nearly sorted input (the usual frame) costs one pass.
    void sortSprites();
    // Canvases by sort order, then creation order.
    void sortCanvases();

    template <class T>
    static void add(std::vector<T*>& list, T* item) {
        for (T* p : list)
            if (p == item) return;
        list.push_back(item);
    }
    template <class T>
    static void remove(std::vector<T*>& list, T* item) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + long(i));
                return;
            }
    }

    DrawRegistry() {
        sprites.reserve(512);
        cameras.reserve(4);
        canvases.reserve(16);
        eventSystems.reserve(2);
    }
};

}  // namespace eng
