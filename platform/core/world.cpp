/*
 * Holds the objects, components and systems of a running game and moves them forward one frame at
 * a time. frame() advances the clock, runs fixed steps, updates, system phases and routines, and
 * only then carries out queued destroys, frees memory and performs a requested scene load. While
 * loading_ is set, new objects are only noted in quietlyCreated_ and woken together afterwards, so
 * handlers see a finished hierarchy. Destruction likewise has two stages: things are marked dead
 * and their refs cleared first, and collectGarbage() frees them later. Handlers mostly run through
 * guard(), which turns an exception into a reported fault.
 */
#include "platform/core/world.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "platform/core/fault.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"

namespace khana {

// The generator (mt19937) is the same everywhere, but the standard's distributions are not: each
// library maps its numbers its own way. These are spelled out, as GCC's library does them, so a
// seed plays the same game on the desktop and in the browser (and as it always has).

float Random::range(float lo, float hi) {
    // An empty range returns lo without a draw, so it does not shift the numbers that later calls
    // get from the same seed.
    if (hi <= lo) return lo;
    // One draw over 2^32, rounded to a float, kept below 1.
    float unit = static_cast<float>(gen_()) / 4294967296.0f;
    // The largest draw, 4294967295, rounds up to 4294967296 as a float and would give exactly 1;
    // it becomes the largest float below 1 instead.
    if (unit >= 1.0f) unit = std::nextafter(1.0f, 0.0f);
    return unit * (hi - lo) + lo;
}

int Random::range(int lo, int hiExclusive) {
    if (hiExclusive <= lo + 1) return lo;
    // Lemire's multiply-and-shift over 32-bit draws, the rare biased ones drawn again.
    auto span = static_cast<std::uint32_t>(static_cast<std::uint32_t>(hiExclusive) - static_cast<std::uint32_t>(lo));
    // The high half of the product is the result, the low half tells whether the draw is biased.
    // For range(1, 7) the span is 6; a draw of 3000000000 gives 18000000000, whose high half is 4,
    // so the result is 5.
    std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(gen_())) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // The threshold is 2^32 modulo span and therefore below span, so the costly modulo is
        // needed only when low < span. With span 6 it is 4: a draw of 2147483648 leaves low at 0
        // and is drawn again.
        std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(gen_())) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    // Added as unsigned so ranges across zero wrap correctly: for range(-5, 5) an offset of 7
    // gives 4294967291 + 7, which wraps to 2.
    return static_cast<int>(static_cast<std::uint32_t>(lo) + static_cast<std::uint32_t>(product >> 32));
}

namespace {
// One count for every world of the process, so no two states of any worlds share a value.
std::atomic<std::uint64_t> structures{0};
}  // namespace

World::World() : structure_(++structures) {}

void World::structureChanged() { structure_ = ++structures; }

// Without a classes set, the world sees whatever the registry holds; with one, a name outside the
// set is unknown here even if it is registered.
const ClassInfo* World::classNamed(const std::string& name) const {
    if (classes && !classes->count(name)) return nullptr;
    return Registry::global().find(name);
}

// Binding goes into the global registry in either case; the names are added to this world's set
// only if it has one, since an unset set already admits them.
void World::addClasses(void (*bind)()) {
    std::vector<std::string> names = Registry::global().namesBoundBy(bind);
    if (classes) classes->insert(names.begin(), names.end());
}

World::~World() {
    // Routines end first, while the objects they work on still exist; the lists of plain pointers
    // are emptied before the objects they point into.
    routines_.stopAll();
    roots_.clear();
    components_.clear();
    updating_.clear();
    fixedUpdating_.clear();
    objects_.clear();  // components unregister from the systems, which are still alive
    systems_.clear();
}

// ---- objects ---------------------------------------------------------------------------

Object& World::createObject(const std::string& name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, name));
    structureChanged();
    Object& o = *objects_.back();
    o.parent_ = parent;
    if (parent)
        parent->attachChild(&o);
    else
        roots_.push_back(&o);
    // During a load the object is queued for wakeQuietlyCreated(). Otherwise an active object
    // counts as awake already, so componentAdded() wakes its components as they arrive; one under
    // an inactive parent waits for objectActivated().
    if (loading_)
        quietlyCreated_.push_back(o.ref());
    else if (o.activeInHierarchy())
        o.awakened_ = true;
    return o;
}

// Copies only the bare objects and records source to copy in map; clone() adds components
// afterwards. The active flag is set directly, so no activation handler runs here.
Object& World::cloneTree(const Object& src, Object* parent, CloneMap& map) {
    Object& o = createObject(src.name, parent);
    map[&src] = &o;
    o.tag = src.tag;
    o.activeSelf_ = src.activeSelf_;
    o.localPosition = src.localPosition;
    o.localRotation = src.localRotation;
    o.localRotationY = src.localRotationY;
    o.localScale = src.localScale;
    for (Object* c : src.children_) cloneTree(*c, &o, map);
    return o;
}

Object& World::clone(const Object& original, Object* parent) {
    // Inside a running load the flag stays set on return, which leaves waking the copies to
    // endLoad(). Outside one, from marks where this clone's entries begin, so only those are
    // woken.
    bool wasLoading = loading_;
    loading_ = true;
    std::size_t from = quietlyCreated_.size();
    CloneMap map;
    Object& root = cloneTree(original, parent, map);
    for (auto& [src, dst] : map) {
        for (auto& sc : src->components_) {
            if (sc->destroyed_) continue;
            const ClassInfo* info = sc->info_;
            if (!info || !info->create) {
                Log::warning("clone of \"" + src->path() + "\" leaves out a " + sc->className() + " it cannot copy");
                continue;
            }
            auto c = info->create();
            c->enabled_ = sc->enabled_;
            dst->addComponent(std::move(c));
        }
    }
    // Fields are copied once every copy exists, so references inside the subtree follow it.
    for (auto& [src, dst] : map) {
        // k counts only components that were really copied, so this loop must skip exactly the
        // sources the loop above skipped. With sources A, a destroyed B, and C, the copy holds A
        // and C, and C is found at k = 1.
        std::size_t k = 0;
        for (auto& sc : src->components_) {
            if (sc->destroyed_ || !sc->info_ || !sc->info_->create) continue;
            Component& dc = *dst->components_[k++];
            std::vector<const ClassInfo*> chain;
            // Inserting at the front puts the base class first, so fields are copied from the most
            // basic class down to the component's own.
            for (const ClassInfo* c = sc->info_; c; c = c->base) chain.insert(chain.begin(), c);
            for (auto* ci : chain)
                for (auto& f : ci->fields) f.copy(dc, *sc, map);
            dc.onCloned(*sc);
        }
    }
    root.name = original.name + "(Clone)";
    root.setPosition(original.position());
    root.setRotation(original.rotation());
    // Keeps the world size under a different parent: an original with world scale 2 under a parent
    // of scale 4 gets a local scale of 0.5. A parent scale of 0 cannot be divided by, so the world
    // scale is used as it is.
    Vec2 ws = original.lossyScale(), ps = parent ? parent->lossyScale() : Vec2{1, 1};
    root.localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, original.localScale.z};
    loading_ = wasLoading;
    structureChanged();  // the copies' own active flags
    if (!wasLoading) wakeQuietlyCreated(from);
    return root;
}

// Nothing is removed here; processDestroys() does it at the end of a frame. The delay runs on
// scaled game time, so it stands still while timeScale is 0 or the world is paused, and a negative
// delay counts as 0.
void World::destroy(Object& o, double delay) {
    if (delay <= 0) o.pendingDestroy_ = true;
    destroyQueue_.emplace_back(o.ref(), clock_.time + std::max(0.0, delay));
}

void World::destroy(Component& c) { componentDestroyQueue_.push_back(c.ref()); }

void World::markDontDestroyOnLoad(Object& o) {
    Object* root = &o;
    while (root->parent_) root = root->parent_;
    // The flag goes on the topmost ancestor because unloadScene() looks only at roots; the whole
    // tree around the object is kept with it.
    root->dontDestroyOnLoad = true;
}

void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    Object& o = *c.object_;
    // A component that never woke gets neither handler. Both run before the life target is
    // cleared, so refs to the component still resolve inside them.
    if (c.awoken_) {
        std::string ctx = c.className() + ".onDestroy on \"" + o.path() + "\"";
        if (c.enabled_ && o.activeInHierarchy()) guard(ctx, [&] { c.onDisable(); });
        guard(ctx, [&] { c.onDestroy(); });
    }
    c.destroyed_ = true;
    structureChanged();
    c.life_->target = nullptr;
    routines_.stopOwnedBy(&c);
    garbage_ = true;
}

void World::destroyNow(Object& o) {
    // A cleared life target means the object was destroyed already, so a second request does
    // nothing.
    if (!o.life_->target) return;
    for (auto& c : o.components_) destroyComponentNow(*c);
    // Copied because each child detaches itself from children_ while it is destroyed. The object's
    // own components go before this, while it is still attached and its path and active state can
    // be read.
    auto kids = o.children_;
    for (Object* k : kids) destroyNow(*k);
    routines_.stopOnObject(&o);
    if (o.parent_)
        o.parent_->detachChild(&o);
    else
        std::erase(roots_, &o);
    o.parent_ = nullptr;
    o.life_->target = nullptr;
    structureChanged();
    garbage_ = true;
}

void World::collectGarbage() {
    if (!garbage_) return;
    garbage_ = false;
    // runUpdates() and runFixedUpdates() compare this count around a handler call to learn whether
    // their component pointer may have been freed.
    ++collections_;
    auto gone = [](Component* c) { return c->destroyed_; };
    // The plain pointer lists are pruned before the owning lists, because the test reads
    // destroyed_ from the component itself.
    std::erase_if(components_, gone);
    std::erase_if(updating_, gone);
    std::erase_if(fixedUpdating_, gone);
    for (auto& o : objects_)
        if (o->life_->target)
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o->life_->target; });
}

void World::processDestroys() {
    for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i)
        if (Component* c = componentDestroyQueue_[i].get()) destroyComponentNow(*c);
    componentDestroyQueue_.clear();
    // A destroy handler may queue more; those due now go in this same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // The entry is copied because destroy handlers may append to the queue and move its
        // storage. Entries not yet due stay for a later frame; those whose object is gone are
        // erased below.
        auto [ref, due] = destroyQueue_[i];
        if (!ref) continue;
        if (due <= clock_.time + 1e-9) {
            destroyNow(*ref);
            destroyQueue_[i].first.reset();
        }
    }
    std::erase_if(destroyQueue_, [](const auto& e) { return !e.first; });
}

// ---- lookups -------------------------------------------------------------------------

namespace {
// Searches depth first, each object before its children. With activeOnly an inactive object hides
// its whole subtree, so an active child under it is not found.
Object* findIn(const std::vector<Object*>& list, const std::string& name, bool activeOnly) {
    for (Object* o : list) {
        if (activeOnly && !o->activeSelf()) continue;
        if (o->name == name) return o;
        if (Object* f = findIn(o->children(), name, activeOnly)) return f;
    }
    return nullptr;
}
void walk(const std::vector<Object*>& list, const std::function<void(Object&)>& fn) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        fn(*list[i]);
        walk(list[i]->children(), fn);
    }
}
}  // namespace

Object* World::find(const std::string& name) const { return findIn(roots_, name, true); }

Object* World::findAny(const std::string& name) const { return findIn(roots_, name, false); }

// Follows names separated by slashes from the roots, inactive objects included. The first match on
// each level is final: with two roots named A, of which only the second has a child B, "A/B" finds
// nothing.
Object* World::findByPath(const std::string& path) const {
    const std::vector<Object*>* level = &roots_;
    Object* cur = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        cur = nullptr;
        for (Object* o : *level)
            if (o->name == part) {
                cur = o;
                break;
            }
        if (!cur) return nullptr;
        level = &cur->children();
        start = end + 1;
    }
    return cur;
}

Object* World::findWithComponent(const std::string& className) const {
    Object* found = nullptr;
    // The walk cannot stop early, so the check on found keeps the first match in depth-first
    // order.
    forEachObject([&](Object& o) {
        if (!found && o.activeInHierarchy() && o.getComponentByClass(className)) found = &o;
    });
    return found;
}

void World::forEachObject(const std::function<void(Object&)>& fn) const { walk(roots_, fn); }

// Like find(), this sees active objects only. The SceneFault it throws ends the calling handler
// and is reported where guard() or the routine scheduler catches it.
Object& World::require(const std::string& name, const std::string& askedBy) const {
    if (Object* o = find(name)) return *o;
    throw SceneFault("not found: " + name + " (in scene " + (sceneName_.empty() ? std::to_string(sceneIndex_) : sceneName_) +
                     ", asked by " + askedBy + ")");
}

// ---- activation and handlers ------------------------------------------------------------

void World::wake(Object& o) {
    o.awakened_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        wakeComponent(c);
        if (!o.activeInHierarchy()) return;  // a handler switched its own object off
    }
}

// Awake once, the first time the component's object is active; enable on every activation.
void World::wakeComponent(Component& c) {
    Object& o = *c.object_;
    std::string ctx = c.className() + ".awake on \"" + o.path() + "\"";
    if (!c.awoken_) {
        // Set before the call, so an awake() that throws is not tried again; onEnable() still
        // follows, provided awake() left the component enabled, alive and on an active object.
        c.awoken_ = true;
        guard(ctx, [&] { c.awake(); });
    }
    if (c.enabled_ && o.activeInHierarchy() && !c.destroyed_) guard(ctx, [&] { c.onEnable(); });
}

void World::objectActivated(Object& o) {
    structureChanged();
    // During a load or clone the handlers are held back; wakeQuietlyCreated() runs them for
    // objects that are active by then.
    if (loading_) return;
    if (!o.awakened_) {
        wake(o);
        return;
    }
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.destroyed_) wakeComponent(c);
        if (!o.activeInHierarchy()) return;
    }
}

void World::objectDeactivated(Object& o) {
    structureChanged();
    // Routines are cancelled, not suspended: activating the object again does not bring them back.
    routines_.stopOnObject(&o);
    if (loading_ || !o.awakened_) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.awoken_ && c.enabled_ && !c.destroyed_) guard(c.className() + ".onDisable on \"" + o.path() + "\"", [&] { c.onDisable(); });
    }
}

void World::componentAdded(Component& c) {
    structureChanged();
    // A component joins both update lists whatever its class does; the run loops drop it after a
    // pass that finds updates_ or fixedUpdates_ false.
    components_.push_back(&c);
    updating_.push_back(&c);
    fixedUpdating_.push_back(&c);
    Object& o = c.object();
    // Added to an object not yet woken or not active: it wakes with its object.
    if (loading_ || !o.awakened_ || !o.activeInHierarchy()) return;
    wakeComponent(c);
}

void World::wakeQuietlyCreated(std::size_t from) {
    // The batch is taken out of the queue before anything wakes, because an awake() may call
    // clone(), which uses the same queue. Refs are held since one object's handler may destroy
    // another in the batch.
    std::vector<Ref<Object>> batch(quietlyCreated_.begin() + static_cast<std::ptrdiff_t>(from), quietlyCreated_.end());
    quietlyCreated_.resize(from);
    for (auto& r : batch)
        if (Object* o = r.get())
            if (!o->awakened_ && o->activeInHierarchy()) wake(*o);
}

void World::beginLoad() { loading_ = true; }

void World::endLoad() {
    // Cleared before waking, so objects and components that handlers create now wake at once
    // instead of being queued.
    loading_ = false;
    wakeQuietlyCreated(0);
}

// Returns false when fn threw, so a caller can skip what depended on it. Exceptions not derived
// from SceneFault or std::exception pass through.
bool World::guard(const std::string& context, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const SceneFault& f) {
        reportFault(context + ": " + f.what());
    } catch (const std::exception& e) {
        reportFault(context + ": " + e.what());
    }
    return false;
}

void World::reportFault(const std::string& text) {
    ++faultCount_;
    Log::error(text);
    if (onFault) onFault(text);
}

void World::setFocus(bool focused) {
    if (paused_ == !focused) return;  // lost twice (focus, then minimised) is lost once
    paused_ = !focused;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->pauseChanged(paused_);
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->isActiveAndEnabled() && c->awoken_)
            guard(c->className() + ".onFocus", [&] { c->onFocus(focused); });
    }
}

// ---- the frame -------------------------------------------------------------------------

namespace {
// By index: a handler inside one system's pass may add another system (the first tween
// started from a contact callback), which reallocates the list.
void eachSystem(const std::vector<std::unique_ptr<System>>& systems, void (System::*phase)()) {
    for (std::size_t i = 0; i < systems.size(); ++i) (systems[i].get()->*phase)();
}
}  // namespace

void World::runUpdates() {
    // Components added by a handler in this pass wait for the next frame.
    std::size_t n = updating_.size();
    bool idle = false;
    // (A scene replaced at once from a handler empties the list under the loop.)
    for (std::size_t i = 0; i < n && i < updating_.size(); ++i) {
        Component* c = updating_[i];
        if (!c->isActiveAndEnabled() || !c->awoken_) continue;
        if (!c->started_) {
            // Set before the call, so start() runs once even if it throws. After a fault the
            // component misses this frame's update and is updated from the next frame on.
            c->started_ = true;
            if (!guard(c->className() + ".start on \"" + c->object_->path() + "\"", [&] { c->start(); })) continue;
            if (!c->isActiveAndEnabled()) continue;
        }
        const unsigned long long before = collections_;
        try {
            c->update();
        } catch (const std::exception& e) {
            reportFault(c->className() + ".update on \"" + c->object_->path() + "\": " + e.what());
        }
        // When the count has changed, c must not be read again, not even for its updates_ flag.
        if (collections_ != before) continue;  // it may be gone: the scene was replaced at once
        idle = idle || !c->updates_;
    }
    if (idle) std::erase_if(updating_, [](Component* c) { return !c->updates_; });
}

void World::runFixedUpdates() {
    std::size_t n = fixedUpdating_.size();
    bool idle = false;
    for (std::size_t i = 0; i < n && i < fixedUpdating_.size(); ++i) {
        Component* c = fixedUpdating_[i];
        // start() runs only in runUpdates(), which follows the fixed steps in a frame, so a new
        // component gets its first fixedUpdate() in a later frame.
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        const unsigned long long before = collections_;
        try {
            c->fixedUpdate();
        } catch (const std::exception& e) {
            reportFault(c->className() + ".fixedUpdate on \"" + c->object_->path() + "\": " + e.what());
        }
        if (collections_ != before) continue;
        idle = idle || !c->fixedUpdates_;
    }
    if (idle) std::erase_if(fixedUpdating_, [](Component* c) { return !c->fixedUpdates_; });
}

void World::frame(double realDelta) {
    // A long stall counts as at most kMaxDelta, which also limits how many fixed steps have to
    // catch up in one frame.
    realDelta = std::clamp(realDelta, 0.0, Clock::kMaxDelta);
    Clock& c = clock_;
    ++c.frame;
    c.unscaledDeltaTime = realDelta;
    c.unscaledTime += realDelta;
    // While paused, only the frame count and unscaled time advance; destroys and scene loads wait
    // too.
    if (paused_) {
        c.deltaTime = 0;
        return;
    }
    c.deltaTime = realDelta * c.timeScale;
    c.time += c.deltaTime;
    c.fixedAccumulator += c.deltaTime;
    // Runs as many whole steps as the gathered time holds and carries the rest over. If the step
    // were 0.02 and the accumulator 0.05, two steps would run and 0.01 remain.
    while (c.fixedAccumulator >= Clock::kFixedStep - 1e-9) {
        c.fixedAccumulator -= Clock::kFixedStep;
        c.fixedTime += Clock::kFixedStep;
        c.inFixedStep = true;
        runFixedUpdates();
        eachSystem(systems_, &System::fixedStep);
        c.inFixedStep = false;
    }
    eachSystem(systems_, &System::input);
    runUpdates();
    eachSystem(systems_, &System::tweens);
    routines_.pass();
    eachSystem(systems_, &System::animate);
    eachSystem(systems_, &System::late);
    // Destroys, freeing and scene loads come last, when the frame's loops over components and
    // systems have finished.
    processDestroys();
    collectGarbage();
    processSceneLoad();
}

// ---- scenes ----------------------------------------------------------------------------

void World::loadScene(int buildIndex) { pendingLoad_ = LoadRequest{buildIndex, "", ""}; }

// Only records the request, replacing any earlier one; the first entry with that name wins. An
// unknown name is a fault and leaves an earlier request standing.
void World::loadScene(const std::string& name) {
    for (std::size_t i = 0; i < buildOrder.size(); ++i)
        if (buildOrder[i].name == name) {
            pendingLoad_ = LoadRequest{static_cast<int>(i), name, ""};
            return;
        }
    reportFault("no scene named \"" + name + "\" in the build order");
}

void World::loadSceneFile(const std::string& file, const std::string& name) { pendingLoad_ = LoadRequest{-1, name, file}; }

bool World::loadSceneNow(int buildIndex) {
    // Drops any waiting request, then replaces the scene within this call, so a handler that calls
    // this may find its own component gone afterwards.
    pendingLoad_.reset();
    return loadEntry(buildIndex, "", "");
}

bool World::loadSceneFileNow(const std::string& file, const std::string& name) {
    pendingLoad_.reset();
    return loadEntry(-1, name, file);
}

void World::processSceneLoad() {
    if (!pendingLoad_) return;
    LoadRequest r = *pendingLoad_;
    // Cleared before loading, so a load requested by a handler of the new scene is kept for the
    // next frame instead of being wiped here.
    pendingLoad_.reset();
    loadEntry(r.index, r.name, r.file);
}

void World::unloadScene() {
    eachSystem(systems_, &System::sceneUnloading);
    // Copied because destroyNow() erases each root from roots_.
    auto roots = roots_;
    for (Object* o : roots)
        if (!o->dontDestroyOnLoad) destroyNow(*o);
    collectGarbage();
}

// Resolves and reads the new scene before touching the current one, so each failure returns false
// with the old scene still running. An index of -1 means a scene given by file, and sceneIndex_
// then holds -1.
bool World::loadEntry(int index, const std::string& name, const std::string& fileIn) {
    std::string file = fileIn, sceneName = name;
    if (index >= 0) {
        if (index >= static_cast<int>(buildOrder.size())) {
            reportFault("no scene at build index " + std::to_string(index));
            return false;
        }
        const SceneEntry& e = buildOrder[static_cast<std::size_t>(index)];
        file = e.file;
        sceneName = e.name;
        if (file.empty() || !std::filesystem::exists(file)) {
            Log::error("scene " + std::to_string(index) + (e.name.empty() ? "" : " (\"" + e.name + "\")") +
                       " is not built yet; staying in the current scene");
            return false;
        }
    }
    if (sceneName.empty()) {
        // A scene without a name takes its file's, so "scenes/intro.json" becomes "intro".
        sceneName = std::filesystem::path(file).stem().string();
    }
    if (!sceneLoader) {
        reportFault("no scene loader is installed");
        return false;
    }
    std::string error;
    SceneBuild build = sceneLoader(file, error);
    if (!build) {
        reportFault("cannot load scene " + file + ": " + error);
        return false;
    }
    unloadScene();
    sceneIndex_ = index;
    sceneName_ = sceneName;
    // Objects built between these two calls wake together in endLoad(), and the systems hear
    // sceneLoaded after those awake handlers have run.
    beginLoad();
    build(*this);
    endLoad();
    eachSystem(systems_, &System::sceneLoaded);
    return true;
}

}  // namespace khana
