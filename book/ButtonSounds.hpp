#pragma once
#include "platform/core/component.hpp"

namespace khana {

class AudioSource;

// Every UI button of the scene answers a press with the same soft tap: the sound plays on
// each click, whatever the button then does.
class ButtonSounds : public Component {
public:
    Ref<AudioSource> sound;

    void start() override;
};

}  // namespace khana
