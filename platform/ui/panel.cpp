#include "platform/ui/panel.hpp"

#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"

namespace khana {

namespace {

int orderOf(const Object& o) {
    Canvas* c = canvasOf(o);
    return c ? c->sortingOrder : 0;
}

}  // namespace

bool Panel::isUp() const {
    if (!isActiveAndEnabled()) return false;
    Vec2 s = object().lossyScale();
    return s.x != 0 && s.y != 0;
}

Object* frontPanel(const World& world) {
    Object* front = nullptr;
    int frontOrder = 0;
    world.forEachObject([&](Object& o) {
        auto* p = o.getComponent<Panel>();
        if (!p || !p->isUp()) return;
        int order = orderOf(o);
        if (!front || order >= frontOrder) {  // later in scene order is in front
            front = &o;
            frontOrder = order;
        }
    });
    return front;
}

bool insidePanel(const Object& o, const Object& panel) {
    for (const Object* at = &o; at; at = at->parent())
        if (at == &panel) return true;
    return false;
}

bool reachableWith(const Object* front, const Object& o) {
    if (!front || insidePanel(o, *front)) return true;
    Canvas* mine = canvasOf(o);
    return mine && mine->sortingOrder > orderOf(*front);
}

bool reachable(const World& world, const Object& o) { return reachableWith(frontPanel(world), o); }

}  // namespace khana
