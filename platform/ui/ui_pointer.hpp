#pragma once
#include <map>
#include <memory>

#include "platform/core/world.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/ui_button.hpp"

namespace khana {

// The UI's share of the pointers: every press (the mouse or a touch) that begins on a UI
// button or scroll view of a canvas is followed until it ends. Released on the button it
// began on, it clicks it; moved further than a few pixels inside a scroll view, it scrolls
// that instead. The front-most element wins: the higher canvas sortingOrder, then the later
// in scene order. While a panel is up (ui/panel.hpp) a press reaches only the panel and what is
// drawn above it. Reads the InputSystem of the same frame, so add it after the InputSystem.
class UiPointer : public System {
public:
    static constexpr float kScrollSlop = 10;  // game-view pixels before a press becomes a scroll

    // Tells the InputSystem, when there is one, that a press beginning on a button is the
    // UI's alone, so no world object beneath the button is pressed too, and which panel is up.
    explicit UiPointer(World& world);
    ~UiPointer() override;
    UiPointer(const UiPointer&) = delete;
    UiPointer& operator=(const UiPointer&) = delete;

    // The front-most button that takes presses, and the front-most scroll view, under a
    // point in game-view pixels (y down).
    UIButton* buttonAt(Vec2 screen) const;
    ScrollView* scrollViewAt(Vec2 screen) const;

    // The buttons that take presses now, each with where it is drawn: one look at the scene
    // that answers buttonAt for any number of points while nothing changes (the hints ask
    // about every thing on screen at once). Not to be kept past a change of the scene.
    class Buttons {
    public:
        UIButton* at(Vec2 screen) const;

    private:
        friend class UiPointer;
        struct Entry {
            UIButton* button;
            UiRect rect;
            int order;  // its canvas's sortingOrder
        };
        std::vector<Entry> entries_;  // in scene order
    };
    Buttons buttonsNow() const;

    // Pointer events in game-view pixels, as the input pass feeds them (tests call them too).
    void pointerDown(int finger, Vec2 screen);
    void pointerMove(int finger, Vec2 screen);
    void pointerUp(int finger, Vec2 screen);
    void pointerCancel(int finger);

    void input() override;
    void sceneUnloading() override;

private:
    struct Press {
        Ref<UIButton> button;
        Ref<ScrollView> scroll;
        Vec2 start{}, last{};
        bool scrolling = false;
    };
    World& world_;
    std::map<int, Press> presses_;
    // The InputSystem's hook reaches this through the cell, cleared when this goes.
    std::shared_ptr<UiPointer*> self_;
};

}  // namespace khana
