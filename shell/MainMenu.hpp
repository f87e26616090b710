#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/time/routine.hpp"

namespace khana {

// Scene 0, the main menu: music, six items that jump into place, the one-time privacy
// consent that gates "play", "Privacy-Policy" and "GrownUps", and the exit dialog on the back key.
class MainMenu : public Component {
public:
    std::vector<Ref<Object>> Items;
    std::vector<Vec2> PSTS;
    Ref<Object> DialougeBox;
    Ref<Object> Consent;

    static constexpr const char* kConsentKey = "Con";
    static constexpr std::size_t kItems = 6;

    void awake() override;
    void update() override;

    void Next();
    void P();
    // The grown-ups' settings, behind the grown-ups' gate.
    void GrownUps();
    Routine Accep();

    // Switches the presses of "play", "Privacy-Policy" and "GrownUps".
    void setMenuButtons(bool on);

private:
    Routine intro();
};

}  // namespace khana
