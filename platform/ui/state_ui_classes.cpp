/*
 * Binds the components drawn over the scene to the global registry, each under a fixed class name
 * with its public fields. It creates no components and touches no world.
 */
#include "platform/ui/state_ui_classes.hpp"

#include "platform/core/registry.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_text.hpp"

namespace khana {

void registerStateUiClasses() {
    // Only the sorting order is bound; the view size is a compile-time constant shared by all
    // canvases.
    Registry::global().add<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);
    Registry::global().add<Panel>("Panel");
    Registry::global().add<RightToLeftMirror>("RightToLeftMirror").field("keep", &RightToLeftMirror::keep);
    Registry::global()
        .add<UIText>("UIText")
        .field("text", &UIText::text)
        .field("translate", &UIText::translate)
        .field("fontSize", &UIText::fontSize)
        .field("color", &UIText::color)
        .field("alignment", &UIText::alignment);
    // The two normalized positions are bound as plain members, so the setters are not part of the
    // binding. The content moves when apply() runs, on awake and on each update.
    Registry::global()
        .add<ScrollView>("ScrollView")
        .field("content", &ScrollView::content)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("horizontalNormalizedPosition", &ScrollView::horizontalNormalizedPosition)
        .field("verticalNormalizedPosition", &ScrollView::verticalNormalizedPosition)
        .field("viewportSize", &ScrollView::viewportSize);
    // Click is bound to the same method code calls, so both routes run the listeners and the named
    // operation.
    Registry::global()
        .add<UIButton>("UIButton")
        .field("interactable", &UIButton::interactable)
        .field("targetObject", &UIButton::targetObject)
        .field("operation", &UIButton::operation)
        .field("argument", &UIButton::argument)
        .field("passArgument", &UIButton::passArgument)
        .operationName("operation", "targetObject")
        .op("Click", &UIButton::click);
}

}  // namespace khana
