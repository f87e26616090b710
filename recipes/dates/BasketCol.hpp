#pragma once
#include <vector>

#include "platform/core/component.hpp"

namespace khana {

class AudioSource;
class SpriteRenderer;
class UIText;

// The basket: every date that lands on it counts, vanishes from the air and shows one more
// date inside the basket.
class BasketCol : public Component {
public:
    Ref<UIText> Img;  // the catch counter, "Dates =N"
    int A = 0;        // dates caught
    Ref<AudioSource> HitSound;
    std::vector<Ref<SpriteRenderer>> Dates;  // "Date0".."Date13", hidden at start

    static constexpr int kDateSprites = 14;

    void onCollisionEnter(Collider& other) override;
};

}  // namespace khana
