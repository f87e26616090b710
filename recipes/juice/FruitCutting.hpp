#pragma once
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/math.hpp"
#include "platform/time/routine.hpp"
#include "toolkit/steps/Step.hpp"

namespace khana {

// The cutting scene. When it opens it brings out the chosen fruit with its tools; from then on
// each press of a tool (an action button whose ActionDown names an op row of `chains`, a table
// in the scene) runs that row: the knife's cuts, the cutter's sweeps, the mango's strokes. A
// row disables its tool first and, when a step follows, arms
// the tool's button with the next operation's name. The last row of a fruit slides "next"
// in, which leaves through the loading overlay for the blending scene.
//
// The tools note their resting place when a step starts ("chakopst" for the knives,
// "PSTSCutter" for the cutters, in the rows) and go back to it at its end; a tool pressed
// again while it still jumps home waits for its landing, so it never takes a mid-air spot for
// its home.
class FruitCutting : public Component {
public:
    // What the opening brings out, per fruit.
    std::vector<Ref<Object>> AppleParts;
    std::vector<Ref<Object>> BlueBerryParts;
    std::vector<Ref<Object>> GrapesParts;
    std::vector<Ref<Object>> KiwiParts;  // [4] is the prompt: hidden while a step runs
    std::vector<Ref<Object>> MangoParts;  // [4] is the prompt
    std::vector<Ref<Object>> StrawbeeryParts;
    std::vector<Ref<Object>> WaterMelonParts;

    // What the rows read: pictures, points, counters.
    std::vector<SpriteName> KNIFES;         // [0] a knife down on the fruit, [1] back
    std::vector<SpriteName> Kiwiss;         // the kiwi after each sweep
    std::vector<SpriteName> Mangoesss;      // the mango after each sweep
    std::vector<SpriteName> MangosSprites;  // the mango after each stroke of the knife
    std::vector<SpriteName> StrawShapes;    // the two halves of a cut strawberry
    std::vector<Vec2> PSTS;                 // where the apple's cut marks go
    std::vector<Vec2> PSTSChako;            // the knife over the apple and the kiwi, cut by cut
    std::vector<Vec2> MangoPSTS;            // the mango strokes: stroke k from [2k] to [2k + 1]
    int A = 0;  // the next index of MangoPSTS; the mango is cut at 12
    int B = 0;  // the next index of MangosSprites
    bool AA = false, BB = false, CC = false;  // the watermelon's three parts have been scooped

    StepTable chains;
    void awake() override;

    void CuttingSound();

private:
    const std::vector<Ref<Object>>& partsOf(int fruit) const;
};

}  // namespace khana
