/*
 * Binds RectTransform and UIImage to the global registry, pairing each field name with a member
 * pointer, so placement and picture settings can be reached by name. It only registers; no
 * component is created here.
 */
#include "platform/ui/ui_image.hpp"

#include "platform/core/registry.hpp"

namespace khana {

void registerUiClasses() {
    Registry::global()
        .add<RectTransform>("RectTransform")
        .field("anchor", &RectTransform::anchor)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("size", &RectTransform::size)
        .field("pivot", &RectTransform::pivot);
    Registry::global()
        .add<UIImage>("UIImage")
        .field("sprite", &UIImage::sprite)
        .field("color", &UIImage::color)
        .field("fillAmount", &UIImage::fillAmount)
        .field("fillMethod", &UIImage::fillMethod)
        .field("flipRightToLeft", &UIImage::flipRightToLeft);
}

}  // namespace khana
