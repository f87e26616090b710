/*
 * Each topping button sets one flag, starts that topping's fade and plays its effect, then the
 * method checks whether all three flags are up. The flags are the only record of progress, so the
 * buttons work in any order. The arrow brought in at the end leads to Next, which loads the
 * results.
 */
#include "recipes/kheer/KheerDeco.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/tween/tween.hpp"
#include "shell/BackKey.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {

constexpr const char* kWho = "KheerDeco";

constexpr FieldsOf need{"KheerDeco"};

}  // namespace

void KheerDeco::Buttons(int Select) {
    struct Topping {
        bool KheerDeco::*flag;
        Ref<Object> KheerDeco::*sprite;
        Ref<Object> KheerDeco::*effect;
        const char* spriteName;
        const char* effectName;
    };
    // Each row ties a button to its flag, sprite and effect through member pointers; the names
    // serve the fault messages. Row order must follow the button numbers.
    static constexpr Topping kToppings[] = {
        {&KheerDeco::A, &KheerDeco::Layer, &KheerDeco::AC, "Layer", "AC"},
        {&KheerDeco::B, &KheerDeco::Kajo, &KheerDeco::KP, "Kajo", "KP"},
        {&KheerDeco::C, &KheerDeco::Almonds, &KheerDeco::AP, "Almonds", "AP"},
    };
    // Buttons count from 1 and rows from 0: Select 2 takes row 1, so it sets B, fades in Kajo and
    // plays KP. Another number changes no topping.
    if (Select >= 1 && Select <= 3) {
        const Topping& t = kToppings[Select - 1];
        this->*t.flag = true;
        // The fade waits 1 second and lasts 1, so the topping is fully visible after 2, while its
        // burst and sound start at once.
        tween::fade(need(this->*t.sprite, t.spriteName), 1, kFadeTime).delay(kFadeDelay);
        Object& effect = need(this->*t.effect, t.effectName);
        partOf<ParticleSystem>(effect, kWho).play();
        partOf<AudioSource>(effect, kWho).play();
    }
    if (A && B && C) tween::moveX(need(next, "next"), kArrowX, 1).ease(Ease::InOutBack);
}

void KheerDeco::Next() { world().loadScene(kResultsScene); }

}  // namespace khana
