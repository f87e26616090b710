#pragma once
#include "platform/core/component.hpp"
#include "platform/time/routine.hpp"

namespace khana {

class UIButton;

// Shares the packaged picture "BBQ": written as "shared img.png" into the game's cache
// folder (replacing the last one) and handed to the desktop, with a copy kept in the
// player's pictures folder. InsertBtn hands CurrentBtn to the scene's text share, which then
// shares the invitation when it is clicked.
class sharing : public Component {
public:
    Ref<UIButton> CurrentBtn;

    static constexpr const char* kPicture = "BBQ";

    void click() { startRoutine(SHare()); }
    void InsertBtn();

private:
    Routine SHare();
};

}  // namespace khana
