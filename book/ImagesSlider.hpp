#pragma once
#include <vector>

#include "platform/core/component.hpp"

namespace khana {

// A carousel of pictures: its children, one shown at a time; the arrows step through them
// and wrap round at both ends.
class ImagesSlider : public Component {
public:
    std::vector<Ref<Object>> list;  // its children, collected at creation
    int index = 0;                  // the picture shown

    void awake() override;
    void Left();
    void Right();

private:
    void show(int next);
};

}  // namespace khana
