#pragma once
#include <string>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/time/routine.hpp"

namespace khana {

class World;
class Component;
class Object;

// Runs the routines of a world: each belongs to a component, resumes in the order it was
// started, and ends with its component or when its object is deactivated or destroyed.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void start(Component& owner, Routine routine);
    // The routine pass of a frame: resumes every routine whose wait is over.
    void pass();
    void stopOwnedBy(const Component* owner);
    void stopOnObject(const Object* object);
    void stopAll();
    std::size_t running() const;

private:
    struct Entry {
        Routine::Handle root;
        Ref<Component> owner;
        const Component* ownerRaw;
        const Object* objectRaw;
        bool cancelled = false;
        bool running = false;
    };
    static Routine::Handle leaf(Routine::Handle root);
    bool ready(Wait& w) const;
    void stamp(Routine::Handle root);
    // Runs one step; returns false when the entry is finished (done, faulted or cancelled).
    bool step(std::size_t index);
    void cancel(Entry& e);
    void compact();

    World& world_;
    std::vector<Entry> entries_;
    int depth_ = 0;
};

}  // namespace khana
