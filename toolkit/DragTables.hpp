#pragma once
#include <span>
#include <string>

namespace khana {

class Object;

// A box that a dragged object is kept inside (world units); a range of 0.001 or less
// pins that coordinate, so the object slides along the other axis.
struct ClampBox {
    const char* name;  // object name, or nullptr when the row matches by tag
    const char* tag;   // object tag, or nullptr when the row matches by name
    float xFrom, xTo, yFrom, yTo;
};

// What the first moved frame of a stirring tool removes: the loose ingredients that the
// stirred mass replaces.
struct Removal {
    enum class Kind { None, PotItems, Children };
    Kind kind = Kind::None;
    const char* parent = nullptr;  // Children: the object whose children go
    int first = 0, last = -1;      // indices, both included
};

// One stirring or rolling tool: how its drag frames fill the scene's progress bar and drive
// the stirring animation.
struct StirTool {
    const char* name;
    const char* owner;  // the scene controller class that holds BarNumber
    float step;         // added per moved drag frame
    bool stepEveryFrame;  // added on every drag frame, moved or not
    const char* sound;  // kept playing while the tool moves
    bool enablesBar;
    const char* target;  // the object whose animator the stirring drives
    Removal removal;
    bool stopsSound;    // at rest the sound stops (else it pauses)
    bool kneads;        // the kneading hand: counts A, turns the target, runs its own animator
    bool swapsSprite;   // shows SpoonSps[0] while held and SpoonSps[1] once laid down
    bool hidesPotSprites;  // hides "Rice1" and "milk-layer" on every moved frame
};

std::span<const ClampBox> clampBoxes();
std::span<const StirTool> stirTools();

// The clamp box of an object (by name, else by tag), or nullptr.
const ClampBox* clampBoxFor(const Object& o);
// The stirring tool of that object name, or nullptr.
const StirTool* stirToolNamed(const std::string& name);

}  // namespace khana
