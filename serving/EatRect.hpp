#pragma once
#include "platform/core/ref.hpp"

namespace khana {

class Component;
class World;

// Places bites: a copy of the bite template "DepthMask" under "ContainerA", only inside the
// plate's rectangle, each counted by the scene's Eating.
class EatRect {
public:
    // The plate's rectangle in world units; its border is outside.
    static constexpr float kHalfWidth = 2.0f;
    static constexpr float kHalfHeight = 2.5f;

    explicit EatRect(Component& owner) : owner_(owner) {}

    float xay = 0;  // the last tap, accepted or refused
    float yay = 0;

    static bool onPlate(float x, float y) { return -kHalfWidth < x && x < kHalfWidth && -kHalfHeight < y && y < kHalfHeight; }
    void AddMask(float x, float y);

private:
    Component& owner_;
};

}  // namespace khana
