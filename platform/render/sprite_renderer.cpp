#include "platform/render/sprite_renderer.hpp"

#include "platform/core/world.hpp"

namespace khana {

Vec2 Camera::screenToWorld(Vec2 s) const {
    Vec3 c = object().position();
    return {c.x + (s.x / viewSize.x - 0.5f) * 2 * halfWidth(), c.y - (s.y / viewSize.y - 0.5f) * 2 * halfHeight()};
}

Vec2 Camera::worldToScreen(Vec2 w) const {
    Vec3 c = object().position();
    return {((w.x - c.x) / (2 * halfWidth()) + 0.5f) * viewSize.x, (0.5f - (w.y - c.y) / (2 * halfHeight())) * viewSize.y};
}

Camera* Camera::main(const World& world) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    world.forEachObject([&](Object& o) {
        if (tagged || !o.activeInHierarchy()) return;
        if (auto* c = o.getComponent<Camera>()) {
            if (!first) first = c;
            if (o.tag == "MainCamera") tagged = c;
        }
    });
    return tagged ? tagged : first;
}

}  // namespace khana
