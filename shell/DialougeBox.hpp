#pragma once
#include <vector>

#include "platform/core/component.hpp"

namespace khana {

// The main menu's exit dialog: quit the game, or stay and close the dialog again.
// Btnssall[0] is the menu's play button, pressable again once the dialog closes.
class DialougeBox : public Component {
public:
    std::vector<Ref<Object>> Btnssall;

    void Btn(int Slect);
};

}  // namespace khana
