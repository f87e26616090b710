#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/time/routine.hpp"

namespace khana {

class ScrollView;

// The juice's first scene: the panel of seven fruits rolls in, a tap on a fruit makes it the
// fruit of this run (GameManager.Fruitsnumber) and shows it large, and "next" goes on to the
// washing.
class FruitSelection : public Component {
public:
    std::vector<SpriteName> Sps;  // one picture per fruit, in fruit order
    Ref<Object> Item;             // the large picture of the chosen fruit, off its place at first
    bool B = false;               // the picture has jumped in

    static constexpr float kScrollStart = 1;
    static constexpr float kScrollEnd = 0;
    static constexpr float kScrollSeconds = 2;

    void awake() override;
    // Rolls a scroll view from one normalized position to another, half a second from now.
    Routine AutoScroll(Ref<ScrollView> srollRect, float startPosition, float endPosition, float duration);
    void SelectBtn(int Select);
    void Next();
};

}  // namespace khana
