/*
 * Packages the interface as a module: one function binds the component classes to the process-wide
 * registry, the other adds the pointer system to a given world. uiModule only hands over the two
 * functions, so calling it registers nothing by itself. Class bindings are shared through
 * Registry::global(), while the pointer system is added per world.
 */
#include "platform/ui/registration.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_text.hpp"

namespace khana {

void registerUiClasses() {
    Registry& r = Registry::global();
    // The quoted names are separate from the member pointers, so renaming a C++ member leaves its
    // bound name unchanged.
    r.add<RectTransform>("RectTransform")
        .field("anchor", &RectTransform::anchor)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("size", &RectTransform::size)
        .field("pivot", &RectTransform::pivot);
    r.add<UIImage>("UIImage")
        .field("sprite", &UIImage::sprite)
        .field("color", &UIImage::color)
        .field("fillAmount", &UIImage::fillAmount)
        .field("fillMethod", &UIImage::fillMethod)
        .field("flipRightToLeft", &UIImage::flipRightToLeft);
    r.add<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);
    // No fields are bound because a panel stores none: whether it is up follows from its object's
    // activity and scale and the component's enabled state.
    r.add<Panel>("Panel");
    r.add<RightToLeftMirror>("RightToLeftMirror").field("keep", &RightToLeftMirror::keep);
    r.add<UIText>("UIText")
        .field("text", &UIText::text)
        .field("translate", &UIText::translate)
        .field("fontSize", &UIText::fontSize)
        .field("color", &UIText::color)
        .field("alignment", &UIText::alignment);
    r.add<ScrollView>("ScrollView")
        .field("content", &ScrollView::content)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("horizontalNormalizedPosition", &ScrollView::horizontalNormalizedPosition)
        .field("verticalNormalizedPosition", &ScrollView::verticalNormalizedPosition)
        .field("viewportSize", &ScrollView::viewportSize);
    // operationName refers to two of the fields by their bound names, so those strings must change
    // together. Listeners and the held state are left unbound, so they exist only at run time.
    r.add<UIButton>("UIButton")
        .field("interactable", &UIButton::interactable)
        .field("targetObject", &UIButton::targetObject)
        .field("operation", &UIButton::operation)
        .field("argument", &UIButton::argument)
        .field("passArgument", &UIButton::passArgument)
        .operationName("operation", "targetObject")
        .op("Click", &UIButton::click);
}

namespace {
// The options are ignored, so the pointer system is added whatever they hold.
void addSystems(World& world, const EngineOptions&) { world.addSystem<UiPointer>(world); }
}  // namespace

Module uiModule() { return {"platform/ui", registerUiClasses, addSystems}; }

}  // namespace khana
