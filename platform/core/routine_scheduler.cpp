/*
 * Keeps the running routines of a world in one list of entries and resumes them in list order,
 * each through the innermost routine of its chain. start() runs a routine up to its first wait at
 * once, and pass() later calls step() on those that ready() lets through. Stopping only flags an
 * entry; compact() destroys the coroutine and drops the entry, held back while a step is on the
 * stack (depth_ above 0) so that indexes in use stay valid.
 */
#include "platform/core/routine_scheduler.hpp"

#include <algorithm>

#include "platform/core/fault.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace khana {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.root) e.root.destroy();
}

Routine::Handle RoutineScheduler::leaf(Routine::Handle root) {
    // While a routine waits on a child, the child holds the current wait and is the one to resume,
    // so readiness and stepping both work on the end of this chain.
    Routine::Handle h = root;
    while (h.promise().child) h = h.promise().child;
    return h;
}

void RoutineScheduler::start(Component& owner, Routine routine) {
    if (routine.done()) return;
    if (!owner.object().activeInHierarchy()) {
        Log::error("cannot start a routine of " + owner.className() + " on inactive object \"" + owner.object().path() + "\"");
        return;
    }
    // release() passes the coroutine to the entry; from here compact() or the destructor destroys
    // it.
    entries_.push_back({routine.release(), owner.ref(), &owner, &owner.object()});
    std::size_t i = entries_.size() - 1;
    if (!step(i)) {
        entries_[i].cancelled = true;
        if (depth_ == 0) compact();
    }
}

bool RoutineScheduler::ready(Wait& w) const {
    const Clock& c = world_.clock();
    // A wait stamped in frame 7 is refused for all of frame 7, even a wait of 0 seconds.
    if (w.frame >= c.frame) return false;  // every wait resumes on a later frame
    switch (w.kind) {
        case Wait::Kind::None:
        case Wait::Kind::Frame: return true;
        // The slack absorbs rounding in summed deltas: ten frames of 0.1 add up to
        // 0.9999999999999999, which still ends a wait of 1 second.
        case Wait::Kind::Seconds: return c.time + 1e-9 >= w.from + w.seconds;
        case Wait::Kind::RealSeconds: return c.unscaledTime + 1e-9 >= w.from + w.seconds;
        case Wait::Kind::Until: return w.condition && w.condition();
    }
    return true;
}

void RoutineScheduler::stamp(Routine::Handle root) {
    Wait& w = leaf(root).promise().wait;
    if (w.stamped) return;
    w.stamped = true;
    w.frame = world_.clock().frame;
    w.from = w.kind == Wait::Kind::RealSeconds ? world_.clock().unscaledTime : world_.clock().time;
}

bool RoutineScheduler::step(std::size_t i) {
    Routine::Handle root = entries_[i].root;
    Routine::Handle l = leaf(root);
    // Clearing the old wait also clears its stamp, so stamp() gives the next wait its own starting
    // frame and time.
    l.promise().wait = Wait{};
    entries_[i].running = true;
    ++depth_;
    co::runChain(l);
    --depth_;
    Entry& e = entries_[i];  // the vector may have grown meanwhile
    e.running = false;
    if (root.done()) {
        if (auto err = root.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const SceneFault& f) {
                world_.reportFault("routine of " + (e.owner ? e.owner->className() : std::string("a component")) + " on \"" +
                                   (e.owner ? e.owner->object().path() : std::string("?")) + "\" stopped: " + f.what());
            } catch (const std::exception& ex) {
                world_.reportFault(std::string("routine stopped: ") + ex.what());
            }
        }
        return false;
    }
    // The routine was stopped during its own step, so its new wait is not stamped and the caller
    // retires the entry.
    if (e.cancelled) return false;
    stamp(root);
    return true;
}

void RoutineScheduler::pass() {
    // Routines started during the pass are appended and visited too, but their wait carries the
    // current frame, so ready() refuses them until the next one.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].cancelled) continue;
        if (!entries_[i].owner) {
            entries_[i].cancelled = true;
            continue;
        }
        bool go = false;
        try {
            go = ready(leaf(entries_[i].root).promise().wait);
        } catch (const SceneFault& f) {
            world_.reportFault("routine of " + entries_[i].owner->className() + " stopped: " + f.what());
            entries_[i].cancelled = true;
            continue;
        }
        if (go && !step(i)) entries_[i].cancelled = true;
    }
    compact();
}

void RoutineScheduler::cancel(Entry& e) { e.cancelled = true; }

// Compares raw pointers because destroyComponentNow() clears the component's life target before
// calling this, when a Ref may already read empty.
void RoutineScheduler::stopOwnedBy(const Component* owner) {
    for (auto& e : entries_)
        if (e.ownerRaw == owner) cancel(e);
    if (depth_ == 0) compact();
}

void RoutineScheduler::stopOnObject(const Object* object) {
    for (auto& e : entries_)
        if (e.objectRaw == object) cancel(e);
    if (depth_ == 0) compact();
}

void RoutineScheduler::stopAll() {
    for (auto& e : entries_) cancel(e);
    if (depth_ == 0) compact();
}

void RoutineScheduler::compact() {
    // A cancelled routine that is running now is destroyed once its step returns.
    auto dead = [](const Entry& e) { return e.cancelled && !e.running; };
    for (auto& e : entries_)
        if (dead(e) && e.root) {
            // The handle is emptied after destruction because the erase below picks entries by
            // their empty root.
            e.root.destroy();
            e.root = {};
        }
    std::erase_if(entries_, [&](const Entry& e) { return !e.root; });
}

std::size_t RoutineScheduler::running() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

}  // namespace khana
