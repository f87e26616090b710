#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/animator.hpp"
#include "toolkit/StirringState.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/ui_image.hpp"
#include "tests/toolkit/toolkit_world.hpp"
#include "toolkit/Drag.hpp"

using namespace khana;
using namespace khana::test;

namespace {

// The three spoons of the masala pot (build index 2) as that scene sets them up: each
// stays inside the box over the pot, fills the pot's bar by its own step and, on its first
// stroke, takes away its own share of the pot's loose layers (BowlCol.Items).
struct SpoonCase {
    const char* spoon;
    float step;
    bool everyFrame;
    bool showsBar;
    int firstItem, lastItem;  // of BowlCol.Items, both included
};

class PotSpoons : public ToolkitWorld, public ::testing::WithParamInterface<SpoonCase> {
protected:
    PotSpoons() {
        EXPECT_TRUE(world.loadSceneNow(2));
        frames(10);
    }
    Object& find(const std::string& name) {
        Object* o = world.findAny(name);
        if (!o) throw std::runtime_error("no object " + name + " in the masala pot");
        return *o;
    }
    float progress() {
        Component* owner = findComponentOfClass(find("Controller"), "BiryaniMixing");
        return static_cast<float>(*getFieldNumber(*owner, "BarNumber"));
    }
    std::vector<Object*> items() { return *getFieldObjects(*findComponentOfClass(find("pot"), "BowlCol"), "Items"); }
    void pointer(Vec2 at, bool held) {
        mouse(at, held);
        frames(1);
    }
};

TEST_P(PotSpoons, ASpoonStaysOverThePotFillsTheBarByItsStepAndReplacesItsOwnLayers) {
    const SpoonCase& c = GetParam();
    StirringState::of(world).Anim = false;  // as the stirring before it leaves the pot
    ASSERT_EQ(items().size(), 10u);
    for (Object* layer : items()) ASSERT_NE(layer, nullptr);
    Object& spoon = find(c.spoon);
    const Vec2 centre{-2.16f, 0.47f};
    spoon.setPosition({centre.x, centre.y, 0});
    spoon.hasChanged = false;

    pointer(centre, true);
    constexpr int kMoves = 20;
    for (int i = 0; i < kMoves; ++i) {
        float a = static_cast<float>(i) * 0.7f;
        pointer(centre + Vec2{0.05f * std::cos(a), 0.05f * std::sin(a)}, true);
    }
    auto& sound = *find("SpoonSound").getComponent<AudioSource>();
    EXPECT_TRUE(sound.isPlaying());
    constexpr int kStill = 4;
    frames(kStill);
    EXPECT_NEAR(progress(), (kMoves + (c.everyFrame ? kStill : 0)) * c.step, 1e-5f);
    EXPECT_NEAR(find("Bar1").getComponent<UIImage>()->fillAmount, kMoves * c.step, 1e-5f);
    EXPECT_EQ(find("Bar").getComponent<UIImage>()->enabled(), c.showsBar);
    std::vector<Object*> left = items();
    for (std::size_t i = 0; i < left.size(); ++i) {
        bool removed = static_cast<int>(i) >= c.firstItem && static_cast<int>(i) <= c.lastItem;
        EXPECT_EQ(left[i] == nullptr, removed) << "Items[" << i << "]";
    }
    EXPECT_TRUE(find("Mixing").getComponent<SpriteRenderer>()->enabled());

    // Pulled far past the box, it stops on its corners.
    pointer({30, 20}, true);
    EXPECT_NEAR(spoon.position().x, -1.08f, 1e-4f);
    EXPECT_NEAR(spoon.position().y, 0.84f, 1e-4f);
    pointer({-30, -20}, true);
    EXPECT_NEAR(spoon.position().x, -3.24f, 1e-4f);
    EXPECT_NEAR(spoon.position().y, 0.1f, 1e-4f);

    // Let go: back where the drag began, laid down, the stirring silent.
    pointer({-30, -20}, false);
    EXPECT_NEAR(spoon.position().x, centre.x, 1e-4f);
    EXPECT_NEAR(spoon.position().y, centre.y, 1e-4f);
    EXPECT_EQ(spoon.getComponent<SpriteRenderer>()->sprite.name, "spoon");
    EXPECT_FALSE(find("Mixing").getComponent<Animator>()->enabled());
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_FALSE(sound.isPaused());
    EXPECT_EQ(world.faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EverySpoon, PotSpoons,
                         ::testing::Values(SpoonCase{"Spoon", 0.001f, true, true, 0, 5},
                                           SpoonCase{"Spoon1", 0.001f, false, false, 6, 6},
                                           SpoonCase{"Spoon2", 0.003f, false, false, 7, 9}),
                         [](const auto& info) { return std::string(info.param.spoon); });

}  // namespace
