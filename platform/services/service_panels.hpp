#pragma once
#include <functional>
#include <string>

#include "platform/core/world.hpp"
#include "platform/ui/ui_button.hpp"

namespace khana {

// Placement of a panel element inside its parent, in canvas pixels.
struct PanelRect {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
};

// The small building blocks of the services' own panels: plain UI objects (Canvas,
// RectTransform, UIImage, UIText, UIButton), drawn like any other UI of the scene.
namespace panel {

// A canvas layer covering the view, as a child of `parent` (or at the root).
Object& layer(World& world, const std::string& name, Object* parent, int sortingOrder);
// The same, as a panel (ui/panel.hpp): while it is up, presses reach only what it holds. It is
// laid out mirrored when the language reads right to left.
Object& panelLayer(World& world, const std::string& name, Object* parent, int sortingOrder);
// An element that takes presses and does nothing with them (a card's blank middle).
void inert(Object& element);
Object& image(World& world, const std::string& name, Object& parent, const PanelRect& at, const std::string& sprite, Color color);
Object& text(World& world, const std::string& name, Object& parent, const PanelRect& at, const std::string& text, float fontSize,
             Color color = {0.25f, 0.18f, 0.1f, 1});
UIButton& button(World& world, const std::string& name, Object& parent, const PanelRect& at, const std::string& sprite,
                 const std::string& label, std::function<void()> onClick);

}  // namespace panel

}  // namespace khana
