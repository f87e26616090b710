/*
 * Builds the objects that the services' panels are made of. Each visible element starts in
 * placed(), which creates the child and copies the rectangle into its RectTransform; image() and
 * text() then add what is drawn, and button() puts a label and a listener on an image. The objects
 * belong to the world, so callers get references and take a panel down by destroying its layer.
 */
#include "platform/services/service_panels.hpp"

#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

namespace khana::panel {

namespace {
// Positions count upwards from the anchor: anchor {0.5, 1} with position {0, -65} and the default
// pivot puts the element's centre 65 pixels below the middle of the parent's top edge.
Object& placed(World& world, const std::string& name, Object& parent, const PanelRect& at) {
    Object& o = world.createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchor = at.anchor;
    rt.anchoredPosition = at.position;
    rt.size = at.size;
    rt.pivot = at.pivot;
    return o;
}
}  // namespace

Object& layer(World& world, const std::string& name, Object* parent, int sortingOrder) {
    Object& o = world.createObject(name, parent);
    o.addComponent<Canvas>().sortingOrder = sortingOrder;
    return o;
}

Object& panelLayer(World& world, const std::string& name, Object* parent, int sortingOrder) {
    Object& o = layer(world, name, parent, sortingOrder);
    o.addComponent<Panel>();
    // A label stands at the side a reader starts at, the first of a row of buttons too.
    o.addComponent<RightToLeftMirror>();
    return o;
}

void inert(Object& element) { element.addComponent<UIButton>(); }

Object& image(World& world, const std::string& name, Object& parent, const PanelRect& at, const std::string& sprite, Color color) {
    Object& o = placed(world, name, parent, at);
    auto& img = o.addComponent<UIImage>();
    img.sprite.name = sprite;
    img.color = color;
    return o;
}

Object& text(World& world, const std::string& name, Object& parent, const PanelRect& at, const std::string& content, float fontSize,
             Color color) {
    Object& o = placed(world, name, parent, at);
    auto& t = o.addComponent<UIText>();
    t.text = content;
    t.fontSize = fontSize;
    t.color = color;
    return o;
}

UIButton& button(World& world, const std::string& name, Object& parent, const PanelRect& at, const std::string& sprite,
                 const std::string& label, std::function<void()> onClick) {
    Object& o = image(world, name, parent, at, sprite, {});
    // The label is a child as large as the button and centred on it, so it moves and goes away
    // with the button.
    text(world, "Label", o, {{0.5f, 0.5f}, {}, at.size}, label, 34, {1, 1, 1, 1});
    auto& b = o.addComponent<UIButton>();
    b.addListener(std::move(onClick));
    return b;
}

}  // namespace khana::panel
