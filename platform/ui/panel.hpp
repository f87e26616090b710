#pragma once
#include "platform/core/component.hpp"

namespace khana {

class World;

// Marks an object as a panel in front of the game (a question, a dialog, a settings card, a
// notice). While one is up, a press anywhere reaches that panel alone: its own UI buttons and
// pressable objects, and UI drawn above it (a higher canvas sortingOrder); nothing of the world
// or the UI behind it. The back-key and keyboard rules follow the same test (reachable below).
//
// A panel is up while its object is active in the scene, the component enabled and the object
// not shrunk to nothing: a dialog put away at scale 0 is not up. Of several panels up, the
// front-most counts: the higher canvas sortingOrder, then the later in scene order.
class Panel : public Component {
public:
    bool isUp() const;
};

// The panel in front, or null when none is up.
Object* frontPanel(const World& world);
// Whether `o` lies inside the panel (the panel itself included).
bool insidePanel(const Object& o, const Object& panel);
// Whether a press, a key or a focus may reach `o` while `front` is the panel in front (null:
// none is up): `o` lies inside it, or is UI drawn above it.
bool reachableWith(const Object* front, const Object& o);
// The same with the panel in front now.
bool reachable(const World& world, const Object& o);

}  // namespace khana
