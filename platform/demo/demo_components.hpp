#pragma once
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/time/routine.hpp"

namespace khana {

class Collider;

// The engine's own little demo: drag three vegetables into a pot to make soup. It shows every
// mechanism the game leans on (tweens, routines, contacts, pointer drags, calls by name, audio
// state, the store) without any game code.

// Follows the pointer while pressed; jumps back to where it was picked up unless a pot took it.
class DemoDrag : public Component {
public:
    bool taken = false;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

private:
    Vec3 start_{};
    Vec3 offset_{};
};

// Calls an operation by name on its target when a press on it is released over it.
class DemoButton : public Component {
public:
    Ref<Object> target;
    std::string action;
    int argument = 0;
    void onPointerUp() override;
};

// The pot: takes each vegetable that enters its trigger and cooks it in with a little show.
class DemoPot : public Component {
public:
    int needed = 3;
    int cooked = 0;
    void onTriggerEnter(Collider& other) override;

private:
    Routine cookIn(Ref<Object> item);
};

// The scene's controller: the opening, the progress text and bar, the finish and "Again".
class DemoController : public Component {
public:
    std::vector<Ref<Object>> items;
    std::vector<Vec2> landing;
    void start() override;
    void Progress(int cooked);
    Routine Again();

private:
    Routine opening();
    std::vector<Vec3> homes_;
};

}  // namespace khana
