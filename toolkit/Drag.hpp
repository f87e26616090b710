#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/math.hpp"
#include "toolkit/Signal.hpp"

namespace khana {

struct StirTool;

// Makes its object follow the pointer that pressed it, and jump back to where the drag
// began when let go (unless a receiver took it over first). The stirring and rolling tools,
// known by their names, also fill the scene's progress bar and drive its stirring animation
// while they move.
class Drag : public Component {
public:
    Vec3 screenPoint{};  // its z is the depth at which the pointer is read: 0
    Vec3 offset{};       // object minus pointer, at the grab
    Signal<> ActionDownEvent;
    Signal<> ActionMoveEvent;
    Signal<> ActionUpEvent;
    Vec3 PSTS{};  // where the drag began
    std::vector<SpriteName> SpoonSps;  // stirring spoons: [0] held, [1] laid down
    int A = 0;  // moved frames of the kneading hand, used as its angle

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

private:
    Vec3 pointerWorld() const;
    void showSpoon(std::size_t index);
    void stir(const StirTool& tool);
    void addProgress(const StirTool& tool, float& progress);
    void firstStir(const StirTool& tool);
    void rest(const StirTool& tool);
};

void registerDrag();

}  // namespace khana
