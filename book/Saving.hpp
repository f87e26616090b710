#pragma once
#include "platform/core/component.hpp"

namespace khana {

// Opens one of the twenty picture pages (numbered 0 to 19, in the game's settings) through
// the URL opener, where the player can save the picture.
class Saving : public Component {
public:
    static constexpr int kPictures = 20;
    void Save(int x);
};

}  // namespace khana
