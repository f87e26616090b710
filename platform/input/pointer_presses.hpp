#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace khana {

class World;
class Object;

// Presses of pointers on objects. A pointer that goes down over a collider (the front-most one
// under it, through the main camera) presses that collider's object: onPointerDown, then
// onPointerDrag every later frame while held, then onPointerUp on release, wherever the pointer
// is then. Each object takes one press at a time. A press whose object is destroyed or switched
// off ends without further callbacks.
class PointerPresses {
public:
    explicit PointerPresses(World& world) : world_(world) {}

    // `admits` tells whether the press may reach the object under it (a panel up in front
    // keeps it to the panel's own objects).
    void begin(int finger, Vec2 screen, const std::function<bool(const Object&)>& admits = {});
    void drag(int finger);
    void release(int finger);
    // Drops presses whose object is gone or inactive.
    void prune();
    void clear() { presses_.clear(); }
    std::optional<int> fingerOn(const Object& o) const;

private:
    enum class Kind { Down, Drag, Up };
    struct Press {
        int finger;
        Ref<Object> target;
        unsigned long long frame;
    };
    Press* find(int finger);
    void erase(int finger);
    // Runs the callback on the target's active, enabled components; the press ends at once
    // when its object goes away meanwhile.
    void send(int finger, Kind kind);

    World& world_;
    std::vector<Press> presses_;
};

}  // namespace khana
