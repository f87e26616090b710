#pragma once
#include <optional>

#include "platform/core/component.hpp"
#include "platform/ui/canvas.hpp"

namespace khana {

class World;
class AssetManifest;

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

// Every text of a panel keeps this far (canvas pixels) inside its panel's paper: the inside of
// the nearest picture above it that marks one ("inside" in the sprite manifest), such as the
// settings card, a dialog or a notice. The one padding of all panels.
inline constexpr float kPanelPadding = 16;

// The room a text may be drawn in, in game-view pixels (y down): its panel's inside less
// kPanelPadding on every side. None for a text outside panels, or in one whose pictures mark no
// inside. The painter keeps every panel text within it.
std::optional<UiRect> panelTextRoom(const Object& text, const AssetManifest& manifest);
// The picture above `text` whose inside that is (the card); null when there is none.
const Object* panelCardOf(const Object& text, const AssetManifest& manifest);

}  // namespace khana
