#pragma once
#include "platform/core/component.hpp"
#include "platform/time/routine.hpp"

namespace khana {

class DatesScene;
class UIText;

// The minute of the dates harvest, counted from the moment its object is switched on: the
// text shows 60 after one second, then one less each second, and the game ends as it shows 0.
class TimeScript : public Component {
public:
    Ref<UIText> TimeText;
    bool timebool = false;  // true: the text is left as it is (the countdown runs the same)
    Ref<DatesScene> scene;

    static constexpr int kSeconds = 60;

    void awake() override;

private:
    Routine countdown();
};

}  // namespace khana
