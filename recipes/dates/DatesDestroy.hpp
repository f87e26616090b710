#pragma once
#include "platform/core/component.hpp"

namespace khana {

class AudioSource;
class DatesScene;

// The ground under the palms: the first date that reaches it ends the game.
class DatesDestroy : public Component {
public:
    Ref<DatesScene> scene;
    Ref<AudioSource> Fall;

    void onCollisionEnter(Collider& other) override;
};

}  // namespace khana
