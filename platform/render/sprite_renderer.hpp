#pragma once
#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"

namespace khana {

// Draws one sprite at its object's transform. Drawing reads this state and nothing else.
class SpriteRenderer : public Component {
public:
    SpriteName sprite;
    Color color{};
    int sortingOrder = 0;
    // How a mask in the same sorting group affects it: 0 none, 1 visible inside, 2 visible outside.
    int maskInteraction = 0;

    void setSprite(const std::string& name) { sprite.name = name; }
    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
};

// An orthographic camera. The visible half-height is orthographicSize / zoom; the half-width
// follows the aspect ratio. Screen points are in game-view pixels (y down).
class Camera : public Component {
public:
    float orthographicSize = 2.7f;
    float aspect = 16.0f / 9.0f;
    float zoom = 1.0f;
    Vec2 viewSize{1280, 720};

    float halfHeight() const { return orthographicSize / (zoom != 0 ? zoom : 1.0f); }
    float halfWidth() const { return halfHeight() * aspect; }
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;
    // The main camera: the first active object tagged "MainCamera", else the first camera.
    static Camera* main(const World& world);
};

}  // namespace khana
