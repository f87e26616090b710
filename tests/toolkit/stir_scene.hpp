#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/ui_image.hpp"
#include "tests/toolkit/toolkit_world.hpp"
#include "toolkit/Drag.hpp"

namespace khana::test {

// Stand-ins for the recipe scenes' controllers, bound under their class names so that the
// drag reaches them only by class and field name, as it reaches the real ones.
template <int N>
struct ProgressOwner : Component {
    float BarNumber = 0;
};
struct PotStandIn : Component {
    std::vector<Ref<Object>> Items;
};
// Counts the end event of the stirring clip.
struct StirEnd : Component {
    int calls = 0;
    void Finished() { ++calls; }
};

inline void bindStandIns() {
    auto& r = Registry::global();
    r.add<ProgressOwner<0>>("BiryaniMixing").field("BarNumber", &ProgressOwner<0>::BarNumber);
    r.add<ProgressOwner<1>>("SamosaMixing").field("BarNumber", &ProgressOwner<1>::BarNumber);
    r.add<ProgressOwner<2>>("SamosaDough").field("BarNumber", &ProgressOwner<2>::BarNumber);
    r.add<ProgressOwner<3>>("KherrMixing").field("BarNumber", &ProgressOwner<3>::BarNumber);
    r.add<PotStandIn>("BowlCol").field("Items", &PotStandIn::Items);
    r.add<StirEnd>("StirEnd").op("Finished", &StirEnd::Finished);
}

// A scene holding everything the stirring tools look for: the controllers, the pot's ten
// items, the bowls with their loose ingredients, the bar, the sounds, the animated masses.
class StirScene : public ToolkitWorld {
protected:
    static constexpr float kClipLength = 0.5f;

    StirScene() {
        bindStandIns();
        Object& controller = world.createObject("Controller");
        controller.addComponent<ProgressOwner<0>>();
        controller.addComponent<ProgressOwner<1>>();
        controller.addComponent<ProgressOwner<2>>();
        controller.addComponent<ProgressOwner<3>>();
        auto& pot = controller.addComponent<PotStandIn>();
        for (int i = 0; i < 10; ++i) pot.Items.push_back(world.createObject("item" + std::to_string(i)).ref());
        mass("Mixing");
        mass("Dough");
        sound("SpoonSound");
        sound("Stretch");
        Object& canvas = world.createObject("Canvas");
        world.createObject("Bar", &canvas).addComponent<UIImage>().setEnabled(false);
        world.createObject("Bar1", &canvas).addComponent<UIImage>().fillAmount = 0;
        loose("bowl", 5);
        loose("bowl-mix", 10);
        sprite("Rice1", true);
        sprite("milk-layer", true);
        sprite("hand", false);
        sprite("hand2", false);
    }

    float progress(const std::string& owner) {
        return static_cast<float>(*getFieldNumber(*findComponentOfClass(*world.find("Controller"), owner), "BarNumber"));
    }
    Object& find(const std::string& name) { return *world.find(name); }
    Animator& animator(const std::string& name) { return *find(name).getComponent<Animator>(); }
    AudioSource& audio(const std::string& name) { return *find(name).getComponent<AudioSource>(); }
    bool shown(const std::string& name) { return find(name).getComponent<SpriteRenderer>()->enabled(); }

    // A draggable tool at `at`, as the scenes build them; its pose starts unchanged.
    Object& tool(const std::string& name, Vec3 at, const std::string& tag = "Untagged") {
        Object& o = world.createObject(name);
        o.tag = tag;
        o.setPosition(at);
        o.addComponent<SpriteRenderer>().sprite = {"spoon_down"};
        o.addComponent<BoxCollider>().size = {0.6f, 0.6f};
        o.addComponent<Drag>().SpoonSps = {{"spoon_held"}, {"spoon_down"}};
        if (name == "hand-1") clipAnimator(o);
        o.hasChanged = false;
        return o;
    }

    // Presses the tool, then moves the pointer a little every frame for `moves` frames.
    void grab(Object& o) {
        grabPoint_ = o.position().xy();
        mouse(grabPoint_, true);
        frames(1);
    }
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
    std::shared_ptr<const ClipSet> clipSet() {
        auto clip = std::make_shared<AnimationClip>();
        clip->length = kClipLength;
        clip->events.push_back({kClipLength, "Finished", std::nullopt});
        auto map = std::make_shared<ClipSet::Map>();
        (*map)["stir"] = clip;
        return std::make_shared<ClipSet>(map, nullptr);
    }
    void clipAnimator(Object& o) {
        auto& a = o.addComponent<Animator>();
        a.setClips(clipSet());
        a.clip = "stir";
        a.setEnabled(false);
        o.addComponent<StirEnd>();
    }
    void mass(const std::string& name) {
        Object& o = world.createObject(name);
        o.addComponent<SpriteRenderer>().setEnabled(false);
        clipAnimator(o);
    }
    void sound(const std::string& name) {
        auto& a = world.createObject(name).addComponent<AudioSource>();
        a.clip = {"stir"};
        a.loop = true;
    }
    void loose(const std::string& name, int count) {
        Object& bowl = world.createObject(name);
        for (int i = 0; i < count; ++i) world.createObject(name + "-" + std::to_string(i), &bowl);
    }
    void sprite(const std::string& name, bool on) {
        world.createObject(name).addComponent<SpriteRenderer>().setEnabled(on);
    }

    Vec2 grabPoint_{};
    int step_ = 0;
};

}  // namespace khana::test
