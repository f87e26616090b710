#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/core/registry.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/tween/tween.hpp"
#include "recipes/kheer/KheerCol.hpp"
#include "recipes/kheer/KheerDeco.hpp"
#include "recipes/kheer/KherrMixing.hpp"
#include "tests/shell/shell_world.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/tovrel.hpp"

namespace khana::test {

// The two kheer scenes as the game builds them. Containers arrive by being put over what
// receives them, as a finger would leave them; the spoon is stirred with the mouse.
class KheerWorld : public ShellWorld {
protected:
    static constexpr int kCooking = 12;
    static constexpr int kDecorating = 13;
    static constexpr int kResults = 19;
    static constexpr float kFrame = 1.0f / 60;

    KherrMixing& controller() { return *object("Controller").getComponent<KherrMixing>(); }
    KheerCol& potCol() { return *object("pot").getComponent<KheerCol>(); }

    bool shown(const std::string& name) { return object(name).getComponent<SpriteRenderer>()->enabled(); }
    // Frames until the condition holds, at most `s` seconds; whether it came.
    template <class F>
    bool within(double s, F condition) {
        double until = world().time() + s;
        while (world().time() < until) {
            if (condition()) return true;
            frames();
        }
        return condition();
    }

    void mouse(Vec2 at, bool held) { input().setMouse(screenOf(at), held); }

    // The water poured over the soaking rice and the first arrow tapped: the pot stage.
    void toThePot() {
        arrive("water-cap", "bowl");
        ASSERT_TRUE(within(8, [&] { return std::abs(object("next").position().x - 3.67f) < 1e-4f; }));
        tap("next");
        frames(10);
    }
    // The milk, then the four containers in their order, each as soon as it is live.
    void pourEverything() {
        toThePot();
        arrive("MilkJug", "pot");
        for (const char* name : {"rice-bowl", "CardimomBowl", "AlmondBowl", "Salt"}) {
            ASSERT_TRUE(within(12, [&] { return colliderOn(name) && !tween::isTweening(object(name)); })) << name;
            arrive(name, "pot");
        }
        ASSERT_TRUE(within(8, [&] { return std::abs(object("SpoonKheer").position().x - 2.89f) < 1e-4f; }));
    }
    // Presses the spoon and circles it over the pot for `moves` frames.
    void stir(int moves) {
        Object& spoon = object("SpoonKheer");
        Vec2 at = spoon.position().xy();
        mouse(at, true);
        frames();
        const Vec2 centre{-1.95f, 0.65f};
        for (int i = 1; i <= moves; ++i) {
            float a = static_cast<float>(i) * 0.35f;
            mouse(centre + Vec2{0.4f * std::cos(a), 0.3f * std::sin(a)}, true);
            frames();
            if (!world().find("SpoonKheer")) break;
        }
    }};

}  // namespace khana::test
