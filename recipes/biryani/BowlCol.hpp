#pragma once
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/math.hpp"
#include "platform/time/routine.hpp"

namespace khana {

// The biryani pot, in the masala scene and in the rice scene. A container dragged onto it is
// known by its name and poured in by that ingredient's row of the chain table; the row ends by
// releasing or bringing on stage the next container, so the ingredients go in one fixed order.
class BowlCol : public Component {
public:
    std::vector<Ref<Object>> Items;  // the layers inside the pot (masala scene)
    SpriteName OilSp;
    SpriteName OnionSp;
    std::vector<Vec2> SaltPSt;  // the salt shake: [0] down, [1] up
    SpriteName SpRice;
    SpriteName SpTare;
    std::vector<Ref<Object>> ReItems;  // the four late bowls, brought in by the second stirring
    std::vector<Vec2> PSTS;            // their places

    // Found by name 0.1 s after creation; a scene without one leaves it empty.
    Ref<Object> Sounds, Smoke, CuminSeedBowl, Mask, OnionBowl, TomatoBowl, Mask1, Mask3, Salt, GarlicBowl,
        GaramMasalaBowl, Yougurt, CorianderBowl, Tare, click4;

    void awake() override;
    void onTriggerEnter(Collider& other) override;

    // One row of the chain table: the container's name and its pour.
    struct Row {
        const char* name;
        Routine (BowlCol::*pour)(Ref<Object>);
    };
    static const std::vector<Row>& chain();

private:
    Routine findReferences();
    Routine contact(Ref<Object> entering);

    Routine oil(Ref<Object>);
    Routine cumin(Ref<Object>);
    Routine onion(Ref<Object>);
    Routine tomato(Ref<Object>);
    Routine salt(Ref<Object>);
    Routine garlic(Ref<Object>);
    Routine ginger(Ref<Object>);
    Routine meat(Ref<Object>);
    Routine cardamom(Ref<Object>);
    Routine garamMasala(Ref<Object>);
    Routine coriander(Ref<Object>);
    Routine yoghurt(Ref<Object>);
    Routine water(Ref<Object>);
    Routine rice(Ref<Object>);
    Routine firstLid(Ref<Object>);
    Routine chickenMasala(Ref<Object>);
    Routine secondLid(Ref<Object>);

    // The usual arrival of a masala bowl: taken, its front sprite `hidden` hidden, in at the
    // pouring place and tilted.
    void arriveAtRim(Object& bowl, int hiddenChild);
    // The arrival of the rice scene's water and rice: hint hidden, in high and tilted, smaller.
    void arriveHigh(Object& container);
    // A bowl of masala drains behind its mask and grows its layer in the pot.
    void drain(Object& bowl, const std::string& mask, int layer);
};

void registerBowlCol();

}  // namespace khana
