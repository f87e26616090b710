#include "platform/render/sprite_renderer.hpp"

#include "platform/core/world.hpp"

namespace khana {

Vec2 Camera::screenToWorld(Vec2 s) const {
    Vec3 c = object().position();
    // With a viewSize of 1280 by 720, s.x = 1280 gives 1 - 0.5 = 0.5, which is c.x plus one
    // halfWidth.
    return {c.x + (s.x / viewSize.x - 0.5f) * 2 * halfWidth(), c.y - (s.y / viewSize.y - 0.5f) * 2 * halfHeight()};
}

Vec2 Camera::worldToScreen(Vec2 w) const {
    Vec3 c = object().position();
    return {((w.x - c.x) / (2 * halfWidth()) + 0.5f) * viewSize.x, (0.5f - (w.y - c.y) / (2 * halfHeight())) * viewSize.y};
}

Camera* Camera::main(const World& world) {
    // The world keeps its cameras listed until its structure changes: no walk of the scene.
    Camera* first = nullptr;
    for (Camera* c : world.componentsOfType<Camera>()) {
        const Object& o = c->object();
        if (!o.activeInHierarchy()) continue;
        if (o.tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace khana
