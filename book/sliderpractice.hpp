#pragma once
#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"

namespace khana {

class UIImage;

// A two-state icon (save / saved, share / shared, rate / rated): the scene picks the pair,
// and a finger or the mouse coming down on the icon flips it. Nothing is kept.
class sliderpractice : public Component {
public:
    Ref<UIImage> rend;  // the UI image of this object, found at creation
    SpriteName first, second;

    void awake() override;
    void update() override;

    void save() { choose("save", "saved"); }
    void share() { choose("share", "shared"); }
    void rate() { choose("rate", "rated"); }
    void flip();

private:
    void choose(const char* a, const char* b);
    bool pressedThisFrame() const;
};

}  // namespace khana
