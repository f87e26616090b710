#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/math.hpp"
#include "platform/time/routine.hpp"

namespace khana {

// The dough scene ("5.SamosaDough"): brings the four dough containers on stage, holds the
// kneading and rolling progress, clears the bowl for the rolling board, dusts the board with
// flour, cuts the rolled dough and opens the filling scene.
class SamosaDough : public Component {
public:
    std::vector<Ref<Object>> Items;       // water, flour, oil and salt, off stage
    std::vector<Vec2> PSTS;               // where each lands
    Ref<Object> Sounds;                   // the praise group
    Ref<Object> BtnNext;                  // the button after kneading
    std::vector<Ref<Object>> DoughItems;  // the rolling stage, waiting inactive
    Ref<Object> FlourPack;                // its button dusts the board
    Ref<Object> floursurface;             // the flour on the board, faded in
    Ref<Object> Knife1;                   // "knife-1"; its button cuts
    SpriteName Chakosp;                   // the knife while it cuts
    Ref<Object> Dough;                    // the rolled dough, hidden once cut
    float BarNumber = 0;                  // kneading and rolling progress
    // Set in the scene as well: the kneading bowl, the hint hand and the cutting sound.
    Ref<Object> bowl, hand, CutSound;

    static constexpr std::size_t kOpeningItems = 4;

    void awake() override;
    Routine StartScene();
    void Next();
    void Ata();
    Routine Chako();
    void Next1();
};

}  // namespace khana
