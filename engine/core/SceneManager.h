#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

enum class LoadMode { Single, Additive };

// A scene as the build knows it: its index, its name and the code that builds its objects.
struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    std::function<void(Engine&)> build;
};

// Loads and unloads scenes. A request completes on a later frame (step 2 of the frame order) and is
// announced to the subscribers of the scene-loaded notification.
class SceneManager {
public:
    using Listener = std::function<void(const SceneInfo&, LoadMode)>;

    void add(SceneInfo info);
    const SceneInfo* byIndex(int buildIndex) const;
    const SceneInfo* byName(std::string_view name) const;

    // False when no scene has that index or name (the request is dropped and logged).
    bool load(int buildIndex, LoadMode mode);
    bool load(std::string_view name, LoadMode mode);
    bool unload(std::string_view name);
    bool unload(int buildIndex);

    bool isLoaded(std::string_view name) const;
    // Whether the scene will be loaded once the requests made so far are carried out.
    bool willBeLoaded(std::string_view name) const;
    std::vector<std::string> loadedNames() const;
    // The scene new objects go to when no scene is being built: the last one loaded in place.
    int activeScene() const { return active_; }
    bool busy() const { return !pending_.empty(); }

    int subscribe(Listener l);
    void unsubscribe(int token);

private:
    friend class Engine;
    struct Request {
        const SceneInfo* scene;
        LoadMode mode;
        bool unload;
    };
    struct Loaded {
        int id;
        const SceneInfo* scene;
    };
    // Called by the engine in step 2: carries out the requests made before this frame.
    void process(Engine& e);
    int idOf(std::string_view name) const;

    std::vector<SceneInfo> scenes_;
    std::vector<Request> pending_;
    std::vector<Loaded> loaded_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextToken_ = 1;
    int nextId_ = 1;  // 0 is the scene of objects kept across loads
    int active_ = 0;
};

}  // namespace eng
