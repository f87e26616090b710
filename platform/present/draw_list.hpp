#pragma once
#include <cstddef>
#include <vector>

namespace khana {

class World;
class Component;
class SpriteMask;
class Canvas;

// One thing drawn in world space: a sprite renderer or a particle system's particles.
struct WorldDraw {
    enum class Kind { Sprite, Particles };
    Kind kind = Kind::Sprite;
    const Component* component = nullptr;
    int sortingOrder = 0;
    float depth = 0;  // world z: larger is farther away
    std::size_t sceneOrder = 0;
};

// What a frame draws, in drawing order: the world back to front (sortingOrder, then depth with
// the farthest first, then scene order), the masks in effect, then the canvases by their
// sortingOrder (then scene order). Only what is active and enabled takes part.
struct DrawList {
    std::vector<WorldDraw> world;
    std::vector<const SpriteMask*> masks;
    std::vector<const Canvas*> canvases;
};

DrawList collectDrawList(const World& world);

}  // namespace khana
