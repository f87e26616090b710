#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/field_codec.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine_scheduler.hpp"
#include "platform/time/clock.hpp"

namespace khana {

struct ClassInfo;

// An engine subsystem that takes part in the frame: physics, input, tweens, animation, audio.
class System {
public:
    virtual ~System() = default;
    virtual void fixedStep() {}        // one physics step, with its contact callbacks
    virtual void input() {}            // pointers and keys, pointer callbacks
    virtual void tweens() {}           // the tween pass
    virtual void animate() {}          // animators and their events
    virtual void late() {}             // audio and particles advance
    virtual void sceneUnloading() {}   // the scene is about to be replaced
    virtual void sceneLoaded() {}
    virtual void pauseChanged(bool /*paused*/) {}  // the game stopped or went on (focus)
};

// One entry of the build order.
struct SceneEntry {
    std::string name;  // the name a scene is loaded by ("1.Selection"); may be empty
    std::string file;  // path of its scene file; empty while the scene is not built yet
};

// Reads and checks a scene file; on success returns what builds its objects into the world
// (called after the old scene is gone), else an empty function and the message.
using SceneBuild = std::function<void(World&)>;
using SceneLoader = std::function<SceneBuild(const std::string& file, std::string& error)>;

// Uniform random numbers from a seedable generator.
class Random {
public:
    void seed(unsigned s) { gen_.seed(s); }
    float range(float lo, float hi);       // lo..hi inclusive
    int range(int lo, int hiExclusive);    // lo..hi-1; lo when hi <= lo
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 gen_{12345};
};

// The running game: the current scene's objects, the clock, the subsystems, the frame loop.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects.
    Object& createObject(const std::string& name, Object* parent = nullptr);
    // A copy of the subtree with the same place, scale, rotation and components;
    // the copy's root is named "NAME(Clone)".
    Object& clone(const Object& original, Object* parent = nullptr);
    void destroy(Object& o, double delaySeconds = 0);
    void destroy(Component& c);
    void markDontDestroyOnLoad(Object& o);

    // Lookups. find* see only objects active in the hierarchy, in scene order.
    Object* find(const std::string& name) const;
    Object* findAny(const std::string& name) const;  // active or not
    Object* findByPath(const std::string& path) const;
    Object* findWithComponent(const std::string& className) const;
    template <class T>
    T* findComponent() const;
    const std::vector<Object*>& roots() const { return roots_; }
    void forEachObject(const std::function<void(Object&)>& fn) const;  // scene order
    // The first live component of type T of every object that has one, active or not, in scene
    // order: what forEachObject with getComponent<T>() finds, kept until the scene's structure
    // next changes, so asking again costs no walk. Not to be held across a change of the scene
    // (an object or component made or destroyed, moved to another parent, switched on or off).
    template <class T>
    const std::vector<T*>& componentsOfType() const;
    // Changes whenever objects are made or destroyed, change parent or are switched on or off,
    // or gain or lose components; never the same for two states of any two worlds of the
    // process. What is worked out from the scene's structure alone may be kept while it stays.
    std::uint64_t structure() const { return structure_; }
    // Reports "not found: NAME (in scene S, asked by WHO)" as a fault and throws.
    Object& require(const std::string& name, const std::string& askedBy) const;

    // Classes: those the world's modules bound (names, shared with its scene loader). A scene
    // places only these. A world made without modules (a bare test world, the scratch world a
    // scene is checked in) knows every bound class.
    std::shared_ptr<std::set<std::string>> classes;
    std::vector<std::string> modules;  // the modules it was put together from, in order
    // The class of that name when this world knows it, else nullptr.
    const ClassInfo* classNamed(const std::string& name) const;
    // Runs bind and lets this world's scenes place the classes it bound too (a test's stand-ins).
    void addClasses(void (*bind)());

    // Scenes.
    std::vector<SceneEntry> buildOrder;
    SceneLoader sceneLoader;
    void loadScene(int buildIndex);          // at the end of this frame
    void loadScene(const std::string& name);  // by build-order name, at the end of this frame
    void loadSceneFile(const std::string& file, const std::string& name);  // outside the build order
    // Loads at once; used at start-up. Returns false (with a logged error) when it fails.
    bool loadSceneNow(int buildIndex);
    // The same for a scene file outside the build order (demos, tests).
    bool loadSceneFileNow(const std::string& file, const std::string& name);
    int sceneIndex() const { return sceneIndex_; }
    const std::string& sceneName() const { return sceneName_; }
    bool loading() const { return loading_; }
    // Called by scene loaders: objects are created quietly, then woken together.
    void beginLoad();
    void endLoad();

    // The frame loop.
    void frame(double realDelta);
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    double time() const { return clock_.time; }
    double deltaTime() const { return clock_.inFixedStep ? Clock::kFixedStep : clock_.deltaTime; }
    double timeScale() const { return clock_.timeScale; }
    void setTimeScale(double s) { clock_.timeScale = s < 0 ? 0 : s; }
    RoutineScheduler& routines() { return routines_; }
    Random& random() { return random_; }

    // Subsystems.
    template <class T, class... Args>
    T& addSystem(Args&&... args);
    template <class T>
    T* system() const;

    // Faults of the scene data: one error line each; the game goes on.
    void reportFault(const std::string& text);
    int faultCount() const { return faultCount_; }
    std::function<void(const std::string&)> onFault;
    // Runs fn; a SceneFault it throws is reported with the context and swallowed.
    bool guard(const std::string& context, const std::function<void()>& fn);

    // Application.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The window lost or regained the focus (or was minimised or brought back). Without it the
    // game stands still: no game time passes, so tweens, routines, physics, animation and sound
    // wait where they are; real time goes on. Components hear of it through onFocus.
    void setFocus(bool focused);
    bool paused() const { return paused_; }
    bool headless = true;

    // Scene bookkeeping for objects and components (used by Object).
    void objectActivated(Object& o);
    void objectDeactivated(Object& o);
    void componentAdded(Component& c);
    void structureChanged();

private:
    struct TypedList {
        virtual ~TypedList() = default;
        std::uint64_t structure = 0;  // what it was made at; 0: never
    };
    template <class T>
    struct ListOf : TypedList {
        std::vector<T*> items;
    };
    mutable std::unordered_map<std::type_index, std::unique_ptr<TypedList>> typedLists_;
    std::uint64_t structure_;

    friend class Object;
    void wake(Object& o);
    void wakeComponent(Component& c);
    void runUpdates();
    void runFixedUpdates();
    void processDestroys();
    void processSceneLoad();
    void destroyNow(Object& o);
    void destroyComponentNow(Component& c);
    void unloadScene();
    bool loadEntry(int index, const std::string& name, const std::string& file);
    void wakeQuietlyCreated(std::size_t from);
    Object& cloneTree(const Object& src, Object* parent, CloneMap& map);
    void collectGarbage();

    Clock clock_;
    RoutineScheduler routines_{*this};
    Random random_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Ref<Object>> quietlyCreated_;  // made while loading or cloning, not yet woken
    std::vector<Object*> roots_;
    std::vector<Component*> components_;  // every live component, in the order added
    // Those of them that may have an update / a fixedUpdate, in the same order: one that turns
    // out to have none is dropped after its first call.
    std::vector<Component*> updating_;
    std::vector<Component*> fixedUpdating_;
    unsigned long long collections_ = 0;  // garbage collections so far: what they free is gone
    std::vector<std::pair<Ref<Object>, double>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemsByType_;
    struct LoadRequest {
        int index = -1;
        std::string name;
        std::string file;
    };
    std::optional<LoadRequest> pendingLoad_;
    int sceneIndex_ = -1;
    std::string sceneName_;
    bool loading_ = false;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool garbage_ = false;
    int faultCount_ = 0;
    std::uint64_t nextObjectId_ = 1;
};

template <class T, class... Args>
T& World::addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systemsByType_[typeid(T)] = s.get();
    systems_.push_back(std::move(s));
    return ref;
}

template <class T>
T* World::system() const {
    auto it = systemsByType_.find(typeid(T));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
const std::vector<T*>& World::componentsOfType() const {
    std::unique_ptr<TypedList>& slot = typedLists_[typeid(T)];
    if (!slot) slot = std::make_unique<ListOf<T>>();
    auto& list = static_cast<ListOf<T>&>(*slot);
    if (list.structure != structure_) {
        list.items.clear();
        forEachObject([&](Object& o) {
            if (T* t = o.getComponent<T>()) list.items.push_back(t);
        });
        list.structure = structure_;
    }
    return list.items;
}

template <class T>
T* World::findComponent() const {
    T* found = nullptr;
    forEachObject([&](Object& o) {
        if (!found && o.activeInHierarchy()) found = o.getComponent<T>();
    });
    return found;
}

}  // namespace khana
