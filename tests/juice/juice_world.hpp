#pragma once
#include <string>

#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "tests/shell/shell_world.hpp"

namespace khana::test {

// The four juice scenes as the game builds them, with presses where a finger would make them:
// on world objects through the input system, on canvas buttons where they are drawn.
class JuiceWorld : public ShellWorld {
protected:
    static constexpr int kSelection = 14;
    static constexpr int kWashing = 15;
    static constexpr int kCutting = 16;
    static constexpr int kBlending = 17;
    static constexpr const char* kFruitButtons[7] = {"Apple", "Blueberry", "Grapes", "Kiwi", "Mango", "Strawberry", "Watermelon"};

    // The scene with this fruit chosen, as the earlier juice scenes would leave it.
    void openWith(int scene, int fruit) {
        GameManager::of(world()).Fruitsnumber = fruit;
        GameManager::of(world()).setDish("Juice");
        start(scene);
        frames();
    }

    bool shown(const std::string& name) {
        auto* r = object(name).getComponent<SpriteRenderer>();
        return r && r->enabled() && object(name).activeInHierarchy();
    }
    Vec2 at(const std::string& name) { return object(name).position().xy(); }

    // A finger on a canvas button, where it is drawn.
    void tapUi(const std::string& name) {
        auto at = uiScreenPoint(object(name));
        ASSERT_TRUE(at.has_value()) << name << " is not on a canvas";
        auto& in = *world().system<InputSystem>();
        in.setMouse(*at, true);
        frames();
        in.setMouse(*at, false);
        frames();
    }
    // The canvas button a finger on the middle of this element would press.
    UIButton* buttonUnder(const std::string& name) {
        return world().system<UiPointer>()->buttonAt(*uiScreenPoint(object(name)));
    }
};

}  // namespace khana::test
