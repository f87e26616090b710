#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"

using namespace khana;

namespace {

// A busy scene: 100 tweens of mixed kinds running at once, endless so none drops out.
void startHundred(World& world) {
    for (int i = 0; i < 100; ++i) {
        Object& o = world.createObject("item" + std::to_string(i));
        switch (i % 5) {
            case 0: tween::move(o, {1, 2, 0}, 0.5f).loops(-1, LoopType::Yoyo); break;
            case 1: tween::jump(o, {3, 0.86f, 0}, 1, 1, 0.5f).ease(Ease::Linear).loops(-1); break;
            case 2: tween::rotate(o, 72, 0.5f).ease(Ease::InOutBack).loops(-1, LoopType::Incremental); break;
            case 3: tween::punchScale(o, {0.2f, 0.2f, 0}, 0.5f, 10, 1).loops(-1); break;
            case 4: tween::fade(o.addComponent<SpriteRenderer>(), 0, 1).loops(-1, LoopType::Yoyo); break;
        }
    }
}

// One frame of a world whose only work is the tween pass.
void BM_HundredTweensFrame(benchmark::State& state) {
    World world;
    startHundred(world);
    for (auto _ : state) world.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_HundredTweensFrame);

// Starting tweens: what a routine step with a few tweens costs.
void BM_StartAndFinishTween(benchmark::State& state) {
    World world;
    Object& o = world.createObject("o");
    for (auto _ : state) {
        tween::moveX(o, 1, 0).ease(Ease::Linear).onComplete([] {});
        world.frame(1.0 / 60);
    }
}
BENCHMARK(BM_StartAndFinishTween);

}  // namespace

BENCHMARK_MAIN();
