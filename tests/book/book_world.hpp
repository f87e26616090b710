#pragma once
#include <string>

#include "book/Manager.hpp"
#include "platform/input/input_system.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "tests/shell/shell_world.hpp"

namespace khana::test {

// The recipe book as the game opens it (scene 20) on a fresh data folder, pressed with the
// mouse where its buttons are drawn.
class BookWorld : public ShellWorld {
protected:
    static constexpr int kBook = 20;

    void open() {
        start(kBook);
        frames();
    }
    Manager& book() { return *world().findComponent<Manager>(); }
    // Active pages by name, in page order.
    std::vector<std::string> shownPages() {
        std::vector<std::string> out;
        for (auto& p : book().list)
            if (p && p->activeSelf()) out.push_back(p->name);
        return out;
    }
    // "Name" is the object of that name (active or not); "Name/Child" a descendant of it.
    Object* named(const std::string& name) {
        auto slash = name.find('/');
        Object* o = world().find(name.substr(0, slash));
        if (!o) o = world().findAny(name.substr(0, slash));
        if (!o || slash == std::string::npos) return o;
        return descendant(*o, name.substr(slash + 1));
    }
    static Object* descendant(Object& o, const std::string& name) {
        for (Object* c : o.children()) {
            if (c->name == name) return c;
            if (Object* d = descendant(*c, name)) return d;
        }
        return nullptr;
    }
    Object& part(const std::string& name) {
        Object* o = named(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // A mouse press and release on the middle of a UI element, then frames for what follows.
    void press(const std::string& name, int after = 2) {
        Object* o = named(name);
        ASSERT_TRUE(o && o->activeInHierarchy()) << "no active " << name;
        Vec2 at = *uiScreenPoint(*o);
        auto& in = *world().system<InputSystem>();
        in.setMouse(at, true);
        frames();
        in.setMouse(at, false);
        frames(after);
    }
    std::string sprite(const std::string& name) { return part(name).getComponent<UIImage>()->sprite.name; }
    std::string text(const std::string& name) { return part(name).getComponent<UIText>()->text; }
    bool hasKey(const std::string& key) { return world().system<Preferences>()->number(key).has_value(); }
};

}  // namespace khana::test
