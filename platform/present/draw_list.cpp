/*
 * Walks the scene once and sorts what is visible into the lists a frame is painted from. World
 * draws and canvases are gathered in the order of the walk and then stably sorted, so that order
 * settles ties; masks keep the order of the walk. The result holds plain pointers into the world,
 * so it must be used before components are destroyed.
 */
#include "platform/present/draw_list.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"

namespace khana {

DrawList collectDrawList(const World& world) {
    DrawList list;
    std::vector<std::pair<const Canvas*, std::size_t>> canvases;
    std::size_t order = 0;
    world.forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        float z = o.position().z;
        for (auto& c : o.components()) {
            if (c->destroyed() || !c->enabled()) continue;
            const Component* comp = c.get();
            if (auto* r = dynamic_cast<const SpriteRenderer*>(comp)) {
                list.world.push_back({WorldDraw::Kind::Sprite, r, r->sortingOrder, z, order++});
            } else if (auto* p = dynamic_cast<const ParticleSystem*>(comp)) {
                list.world.push_back({WorldDraw::Kind::Particles, p, p->sortingOrder, z, order++});
            } else if (auto* m = dynamic_cast<const SpriteMask*>(comp)) {
                list.masks.push_back(m);
            } else if (auto* cv = dynamic_cast<const Canvas*>(comp)) {
                canvases.push_back({cv, order++});
            }
        }
    });
    // Draws with (sortingOrder, depth) of (1, 9), (0, 2) and (0, 5) come out as (0, 5), (0, 2),
    // (1, 9): depth counts only within one sortingOrder.
    std::stable_sort(list.world.begin(), list.world.end(), [](const WorldDraw& a, const WorldDraw& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto& a, auto& b) { return a.first->sortingOrder < b.first->sortingOrder; });
    for (auto& [c, _] : canvases) list.canvases.push_back(c);
    return list;
}

}  // namespace khana
