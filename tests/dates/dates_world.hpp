#pragma once
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_text.hpp"
#include "recipes/dates/BasketCol.hpp"
#include "recipes/dates/DatesDestroy.hpp"
#include "recipes/dates/DatesScene.hpp"
#include "tests/shell/shell_world.hpp"
#include "toolkit/Drag.hpp"

namespace khana::test {

// The dates scene as the game builds it, on a fresh data folder. `catcher` puts the basket
// under the lowest falling date before every frame, as a perfect player would.
class DatesWorld : public ShellWorld {
protected:
    static constexpr int kDates = 18;

    // The first visit of the data folder, with its intro, or a later one.
    void open(bool firstVisit) {
        if (!firstVisit) setPref("Scene", 1);
        start(kDates);
    }

    DatesScene& game() { return *world().findComponent<DatesScene>(); }
    BasketCol& basketCol() { return *object("Basket").getComponent<BasketCol>(); }
    std::string text(const std::string& name) { return object(name).getComponent<UIText>()->shown(); }
    AudioSource& sound(const std::string& name) { return *object(name).getComponent<AudioSource>(); }

    // The dates in the air, oldest (lowest) first.
    std::vector<Object*> falling() {
        std::vector<Object*> out;
        world().forEachObject([&](Object& o) {
            if (o.name == "FallingDate(Clone)" && o.activeInHierarchy()) out.push_back(&o);
        });
        return out;
    }
    int datesShownInBasket() {
        int n = 0;
        for (int k = 0; k < BasketCol::kDateSprites; ++k)
            n += object("Date" + std::to_string(k)).getComponent<SpriteRenderer>()->enabled();
        return n;
    }
    bool ended() { return active("EndButtons"); }

    // One frame; before it the basket goes under the lowest date when catching is on. Every
    // date that appears is noted with the game time it came at.
    void step() {
        if (catcher && active("Basket") && !falling().empty()) {
            Object& basket = object("Basket");
            float x = std::clamp(falling().front()->position().x, -3.77f, 3.77f);
            basket.setPosition({x, basket.position().y, 0});
        }
        frames();
        for (Object* d : falling())
            if (seen.insert(d->id()).second) drops.push_back(world().time());
    }
    // Steps until the condition holds, at most `limit` seconds; false when it never did.
    bool until(const std::function<bool()>& done, double limit) {
        double end = world().time() + limit;
        while (world().time() < end - 1e-9) {
            step();
            if (done()) return true;
        }
        return false;
    }
    void playFor(double s) { until([] { return false; }, s); }

    // Keeps the basket at the far side from the first date, so that it reaches the ground.
    void missTheNextDate() {
        catcher = false;
        ASSERT_TRUE(until([&] { return !falling().empty(); }, 10));
        Object& basket = object("Basket");
        float side = falling().front()->position().x < 0 ? 3.77f : -3.77f;
        basket.setPosition({side, basket.position().y, 0});
        ASSERT_TRUE(until([&] { return ended(); }, 3));
    }

    // A new run of the game on the same data folder, catching again.
    void fresh() {
        restart();
        drops.clear();
        seen.clear();
        catcher = true;
    }

    bool catcher = true;
    std::vector<double> drops;  // the game time of every date that appeared
    std::set<std::uint64_t> seen;
};

}  // namespace khana::test
