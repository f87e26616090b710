#pragma once
#include <optional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/math.hpp"
#include "platform/time/routine.hpp"
#include "toolkit/Signal.hpp"

namespace khana {

class Camera;
class Collider;
class SpriteRenderer;

// A tappable sprite: watches presses on its collider, plays a small press (scale, sound,
// sprite), and calls operations by name on its target: ActionDown when a press begins,
// ActionUp (with itemNumber unless it is 0) when a press ends over the button. Scene scripts
// make it inert by disabling it, and may rewrite ActionDown / ActionUp at any time.
class ActionButton : public Component {
public:
    Ref<Camera> viewCamera;
    SpriteName buttonDownSprite{"button_down"};
    SpriteName buttonUpSprite{"button_up"};
    SpriteName buttonPressedSprite{"button_up"};
    int itemNumber = 0;
    // The sprite names as ids of the sprite collection; -1 when a name is empty or unknown.
    int buttonDownSpriteId = -1;
    int buttonUpSpriteId = -1;
    int buttonPressedSpriteId = -1;
    SoundName buttonDownSound;
    SoundName buttonUpSound;
    SoundName buttonPressedSound;
    Ref<Object> targetObject;
    std::string ActionDown;
    std::string ActionUp;
    Signal<ActionButton&> ButtonPressedEvent;
    Signal<ActionButton&> ButtonAutoFireEvent;
    Signal<ActionButton&> ButtonDownEvent;
    Signal<ActionButton&> ButtonUpEvent;
    Ref<SpriteRenderer> sprite;
    bool buttonDown = false;  // a press is being handled
    bool isButtonDown() const { return buttonDown; }
    float targetScale = 1.1f;
    float scaleTime = 0.05f;
    float pressedWaitTime = 0.3f;

    void awake() override;
    void update() override;

    static constexpr float kRayLength = 1e8f;
    // How far in front of the button another collider must be to block a press.
    static constexpr float kBlockMargin = 0.01f;

private:
    Camera* camera();
    // Whether a ray through the screen point meets this button's collider; with
    // `unblocked`, also that no other collider lies in front of it.
    bool over(Vec2 screen, bool unblocked);
    // The pointer's screen position while it is held; empty once it is released.
    std::optional<Vec2> heldPointer(int finger) const;
    Routine press(int finger);
    Routine scaleBetween(Vec3 rest, float from, float to);
    void playSound(const SoundName& clip);
    void showSprite(int id);
    void call(const std::string& operation, std::optional<int> argument);
};

}  // namespace khana
