#pragma once
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/math.hpp"
#include "toolkit/Signal.hpp"

namespace khana {

class Animator;
class AudioSource;
class SpriteRenderer;
class UIImage;

// A box that a dragged object is kept inside (world units). A range of 0.001 or less pins
// that coordinate, so the object slides along the other axis. In scene data:
// {"x": [from, to], "y": [from, to]}, or null for none.
struct ClampBox {
    bool given = false;
    Vec2 x{};  // from, to
    Vec2 y{};
};

template <>
struct FieldCodec<ClampBox> : PlainCodec<ClampBox> {
    static std::string typeName() { return "clamp box"; }
    static ClampBox load(const nlohmann::json& j, FieldContext& ctx);
};

// Makes its object follow the pointer that pressed it, and jump back to where the drag
// began when let go (unless a receiver took it over first). A tool with a progress owner is
// a stirring or rolling tool: while it moves it fills the scene's progress bar, keeps its
// sound playing and runs the stirring animation; held still or let go, both rest. Everything
// particular to a tool is a field, set by the scene that places it.
class Drag : public Component {
public:
    Vec3 screenPoint{};  // its z is the depth at which the pointer is read: 0
    Vec3 offset{};       // object minus pointer, at the grab
    Signal<> ActionDownEvent;
    Signal<> ActionMoveEvent;
    Signal<> ActionUpEvent;
    Vec3 PSTS{};  // where the drag began
    std::vector<SpriteName> SpoonSps;  // when given: [0] shown while held, [1] once laid down
    int A = 0;  // moved frames of a kneading tool, used as the angle of its mass

    // Dragging and letting go.
    ClampBox clampBox;
    bool returnsOnRelease = true;  // false: stays where it is let go
    Ref<SpriteRenderer> showOnRelease;  // a hint switched on again when let go
    bool showers = false;  // while held, child 0 sprays (particles, sound) and child 1's collider washes

    // Stirring and rolling: on when progressOwner is given.
    Ref<Object> progressOwner;  // the object whose component holds the float BarNumber
    float progressStep = 0;     // added to BarNumber per moved drag frame
    bool stepEveryFrame = false;  // the step is added on every drag frame, moved or not
    Ref<AudioSource> stirSound;  // kept playing while the tool moves
    bool stopSoundAtRest = false;  // at rest the sound stops (else it pauses)
    Ref<UIImage> barFrame;  // switched on by a moved frame; none: left as it is
    Ref<UIImage> barFill;   // its fill shows BarNumber
    Ref<Animator> animates;  // the stirred mass: runs only while the tool moves
    std::vector<Ref<Object>> firstStrokeRemoves;  // the loose ingredients the mass replaces
    std::vector<Ref<SpriteRenderer>> hideOnMove;  // switched off on every moved frame
    bool kneads = false;  // counts A, turns the mass to A degrees, runs its own animator

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

private:
    bool stirs() const { return progressOwner.life() != nullptr; }
    Vec3 pointerWorld() const;
    void showToolSprite(std::size_t index);
    void runShower(bool on);
    Component& progressComponent() const;
    void addProgress(float& progress);
    void stir();
    void firstStroke();
    void rest();
};

}  // namespace khana
