#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequences.h"
#include "engine/core/Timers.h"
#include "engine/input/FrameInput.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/ScreenShape.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {

class TweenSystem;
class ContactWorld;
class Mixer;
class PrefStore;
class Renderer;
class Collider2D;
struct ContactEvent;
class Services;

// The root of the engine: objects and components, time, the frame loop and the subsystems the game
// reaches through it. One engine is current at a time (the game's statics refer to it).
class Engine {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;
    static constexpr double kFixedStep = 0.02;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();
    // A number no other engine of this process had: what keeps a cache from an earlier engine (at
    // the same address, say) from being taken for this one's.
    uint64_t id() const { return id_; }

    // Time. Game time is unscaled time times the time scale.
    uint64_t frameCount() const { return frame_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return float(kFrameTime); }
    float timeScale() const { return timeScale_; }
    // The clocks as they stand between frames. A run replayed from its own start sets them to what
    // they read when it was recorded, so every timer, tween and physics step falls on the same sums.
    struct Clocks {
        uint64_t frame = 0;
        double time = 0, unscaledTime = 0, fixedPhase = 0;
    };
    Clocks clocks() const { return {frame_, time_, unscaledTime_, fixedAccumulator_}; }
    void setClocks(const Clocks& c) {
        frame_ = c.frame;
        time_ = c.time;
        unscaledTime_ = c.unscaledTime;
        fixedAccumulator_ = c.fixedPhase;
    }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    // Objects.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A template: kept out of play until copied.
    GameObject& createTemplate(std::string name);
    // Copies a template (or any object) with every component and field value.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    void destroy(GameObject* obj);
    void destroy(Component* c);
    void keepAcrossLoads(GameObject* obj);
    // Active objects by name or tag, as a game's find does; findAny also sees inactive ones.
    GameObject* find(std::string_view name) const;
    GameObject* findAny(std::string_view name) const;
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const {
        FrameCounters& n = frameCounters();
        for (auto* c : order_) {
            ++n.casts;
            if (auto* t = dynamic_cast<T*>(c); t && !t->destroyed()) return t;
        }
        return nullptr;
    }
    bool alive(Handle h) const {
        return h.index && h.index < components_.size() && components_[h.index].gen == h.gen && components_[h.index].c &&
               !components_[h.index].c->destroyed_;
    }
    bool aliveObject(Handle h) const {
        return h.index && h.index < objects_.size() && objects_[h.index].gen == h.gen && objects_[h.index].obj &&
               !objects_[h.index].obj->destroyed_;
    }
    Component* resolve(Handle component) const;
    GameObject* resolveObject(Handle object) const;
    template <class F>
    void forEachObject(F&& f) const {
        for (auto& s : objects_)
            if (s.obj && !s.obj->destroyed_ && !s.obj->template_) f(*s.obj);
    }

    // A message by name to an object (see GameObject::sendMessage); a null object is no receiver.
    bool sendMessage(GameObject* to, Name op, const Arg& arg = kNoArg, bool requireReceiver = true);

    // One frame, in the order of the design.
    void frame(const FrameInput& in);
    const Input& input() const { return input_; }
    Input& inputState() { return input_; }
    bool quitRequested() const { return quit_; }
    // The game asks to quit (its own quit button, a second back press): every component hears
    // onQuit and the stored settings are saved, as for the app's quit event; inside a frame this
    // happens at the frame's end, so nobody hears it halfway through its own step.
    void quit();

    // The display settings the game asks for (the start-up scene's frame rate and screen sleep);
    // the simulation keeps its 1/60 s frames whatever is asked, the window follows the sleep one.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool screenNeverSleeps() const { return screenNeverSleeps_; }
    void setScreenNeverSleeps(bool on) { screenNeverSleeps_ = on; }
    // The screen's shape as the backend last measured it (the reference canvas until then); the
    // interface lays out on it. Set between frames, never during one.
    const ScreenShape& screen() const { return screen_; }
    void setScreen(const ScreenShape& s) { screen_ = s; }

    // Subsystems.
    SceneManager& scenes() { return scenes_; }
    Timers& timers() { return timers_; }
    Sequences& sequences() { return sequences_; }
    Random& random() { return random_; }
    SpriteLibrary& sprites() { return sprites_; }
    TweenSystem& tweens() { return *tweens_; }
    ContactWorld& contacts() { return *contacts_; }
    Mixer& audio() { return *mixer_; }
    PrefStore& prefs() { return *prefs_; }
    Services& services() { return *services_; }
    DrawList& drawList() { return drawList_; }

    // The app sets these up before the first frame; tests get working defaults.
    void setPrefs(std::unique_ptr<PrefStore> p);
    void setServices(std::unique_ptr<Services> s);
    void setMixer(std::unique_ptr<Mixer> m);
    void setRenderer(Renderer* r) { renderer_ = r; }
    bool developmentMode() const { return devMode_; }
    void setDevelopmentMode(bool on) { devMode_ = on; }

    // Called at the start of every frame with the frame's unscaled step (platform services use it to
    // deliver their answers on the main thread).
    void addFrameHook(std::function<void(double)> hook) { hooks_.push_back(std::move(hook)); }
    // Called after the frame's logic to fill the draw list (the interface and sprites register here).
    void addDrawHook(std::function<void(DrawList&)> hook) { drawHooks_.push_back(std::move(hook)); }
    // Fills a draw list with what the frame shows, for a backend that draws on its own beat.
    void fillDrawList(DrawList& list) {
        for (auto& h : drawHooks_) h(list);
    }
    // The interface's hit test: is a canvas point over an element that takes the pointer?
    void setPointerHitTest(std::function<bool(Vec2)> f) { hitTest_ = std::move(f); }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Collider2D;

    struct ObjectSlot {
        std::unique_ptr<GameObject> obj;
        uint32_t gen = 1;
    };
    struct ComponentSlot {
        Component* c = nullptr;
        uint32_t gen = 1;
    };

    static bool inPlay(const Component* c);
    GameObject& newObject(std::string name, GameObject* parent, int scene);
    void registerComponent(Component* c);
    void activate(Component* c);  // awake and onEnable as the object's state allows
    void deactivate(Component* c);
    void markDestroyed(GameObject* obj);
    void markDestroyed(Component* c);
    void removeDestroyed();
    void destroySceneObjects(int sceneId);
    void deliverAppEvents(const FrameInput& in);
    void deliverQuit();
    void cloneTree(const GameObject& src, GameObject* parent, int scene, CloneMap& map);
    // The frame steps of the subsystems (EngineSystems.cpp).
    void stepServices();
    void stepContacts();
    void stepTweens();
    void stepAudio();
    void makeCurrent();
    void releaseCurrent();
    void destroyEverything();

    uint64_t id_ = 0;
    uint64_t frame_ = 0;
    double time_ = 0, unscaledTime_ = 0;
    float deltaTime_ = 0;
    float timeScale_ = 1;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    bool quitAsked_ = false;    // quit() inside a frame: delivered at its end
    int targetFrameRate_ = -1;  // -1: the platform's default
    bool screenNeverSleeps_ = false;
    ScreenShape screen_;
    bool devMode_ = false;
    bool inFrame_ = false;
    int buildingScene_ = -1;

    std::vector<ObjectSlot> objects_;
    std::vector<uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_;
    std::vector<uint32_t> freeComponents_;
    std::vector<Component*> order_;  // every component in creation order
    // In creation order too, those that may have a per-frame (physics-step) call: a component
    // leaves once its class's default has run.
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    // Created, not yet started, in creation order. The first pendingWaiting_ were out of play at
    // the last look; they are looked at again only once something came into play since
    // (cameIntoPlay_ moved on from startLookedAt_): a scene's hidden panels wait without a cost.
    std::vector<Component*> pendingStart_;
    size_t pendingWaiting_ = 0;
    uint64_t cameIntoPlay_ = 0;  // counts objects coming into play and components switched on
    uint64_t startLookedAt_ = ~0ull;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<Component*> componentScratch_;
    std::vector<GameObject*> objectScratch_;
    bool orderDirty_ = false;

    Input input_;
    bool pendingPointerUp_ = false;
    SceneManager scenes_;
    Timers timers_;
    Sequences sequences_;
    Random random_;
    SpriteLibrary sprites_;
    DrawList drawList_;
    std::vector<Collider2D*> colliders_;
    std::vector<ContactEvent> contactEvents_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<ContactWorld> contacts_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Services> services_;
    Renderer* renderer_ = nullptr;
    std::vector<std::function<void(double)>> hooks_;
    std::vector<std::function<void(DrawList&)>> drawHooks_;
    std::function<bool(Vec2)> hitTest_;
    Engine* previous_ = nullptr;
};

// The engine's log, reached from anywhere.
inline Engine& engine() { return Engine::current(); }

}  // namespace eng
