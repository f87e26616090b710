#pragma once
#include <cmath>
#include <string>

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/ui_image.hpp"
#include "tests/toolkit/toolkit_world.hpp"
#include "toolkit/Drag.hpp"

namespace khana::test {

// Stand-in for a recipe scene's controller: the drag reaches it only through the registry,
// by the field name BarNumber, as it reaches the real ones.
struct StirProgress : Component {
    float BarNumber = 0;
};
// Counts the end event of the stirring clip.
struct StirEnd : Component {
    int calls = 0;
    void Finished() { ++calls; }
};

inline void bindStandIns() {
    auto& r = Registry::global();
    r.add<StirProgress>("StirProgress").field("BarNumber", &StirProgress::BarNumber);
    r.add<StirEnd>("StirEnd").op("Finished", &StirEnd::Finished);
}

// tests/toolkit/scenes/stirring.json: the progress owners, the loose ingredients, the bar,
// the sounds, the animated masses, and every kind of dragged tool set up through its Drag
// fields the way the dish scenes set theirs up. The tools wait inactive until a test
// places one.
class StirScene : public ToolkitWorld {
protected:
    static constexpr float kClipLength = 0.5f;

    StirScene() {
        world.addClasses(bindStandIns);
        EXPECT_TRUE(world.loadSceneFileNow(KHANA_SOURCE_DIR "/tests/toolkit/scenes/stirring.json", ""));
    }

    float progress(const std::string& owner) { return find(owner).getComponent<StirProgress>()->BarNumber; }
    Object& find(const std::string& name) {
        Object* o = world.findAny(name);
        if (!o) throw std::runtime_error("no object " + name + " in the stirring scene");
        return *o;
    }
    Drag& drag(const std::string& name) { return *find(name).getComponent<Drag>(); }
    Animator& animator(const std::string& name) { return *find(name).getComponent<Animator>(); }
    AudioSource& audio(const std::string& name) { return *find(name).getComponent<AudioSource>(); }
    UIImage& image(const std::string& name) { return *find(name).getComponent<UIImage>(); }
    bool shown(const std::string& name) { return find(name).getComponent<SpriteRenderer>()->enabled(); }

    // The tool of that name switched on at `at`, its pose unchanged.
    Object& tool(const std::string& name, Vec3 at) {
        Object& o = find(name);
        o.setActive(true);
        o.setPosition(at);
        o.hasChanged = false;
        return o;
    }
    // The tool at the middle of its clamp box.
    Object& toolInItsBox(const std::string& name) {
        const ClampBox& box = find(name).getComponent<Drag>()->clampBox;
        return tool(name, {(box.x.x + box.x.y) / 2, (box.y.x + box.y.y) / 2, 0});
    }

    // Presses the tool where it is.
    void grab(Object& o) {
        grabPoint_ = o.position().xy();
        mouse(grabPoint_, true);
        frames(1);
    }
    // Moves the pointer a little every frame for `moves` frames.
    void wiggle(int moves) {
        for (int i = 0; i < moves; ++i) {
            ++step_;
            float a = static_cast<float>(step_) * 0.7f;
            mouse(grabPoint_ + Vec2{0.05f * std::cos(a), 0.05f * std::sin(a)}, true);
            frames(1);
        }
    }
    void holdStill(int n) { frames(n); }
    void release() {
        input().setMouse(input().mouseScreen(), false);
        frames(1);
    }

private:
    Vec2 grabPoint_{};
    int step_ = 0;
};

}  // namespace khana::test
