#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace khana {
class Object;
class World;
}

namespace khana::automation {

// What the game's hints point at now, so scripts can wait with `hint` and `hint on "NAME"`
// without the engine knowing the game: the game sets the reader. Each entry is the name of an
// object a hint showing now points at (the thing to tap, to drag, to stir with); none when no
// hint shows, or when the game set no reader.
class HintReader {
public:
    // The game's own hand, as it was drawn when it began showing its thing: the thing, and the
    // point of the fingertip then, in game-view pixels (y down). Under --strict a script that
    // finds `hint on "NAME"` holding checks that the hand was drawn over NAME.
    struct Drawn {
        const Object* thing = nullptr;
        Vec2 fingertip{};
    };
    using Read = std::function<std::vector<std::string>(const World&)>;
    using ReadDrawn = std::function<std::optional<Drawn>(const World&)>;
    void set(Read read, ReadDrawn drawn = {}) {
        read_ = std::move(read);
        drawn_ = std::move(drawn);
    }
    std::vector<std::string> operator()(const World& world) const { return read_ ? read_(world) : std::vector<std::string>{}; }
    std::optional<Drawn> drawn(const World& world) const { return drawn_ ? drawn_(world) : std::nullopt; }

private:
    Read read_;
    ReadDrawn drawn_;
};

HintReader& hintReader();

// What the keyboard focus is on, for `focus on "NAME"`: the name of the object its ring shows
// (while something is held, the place it would be dropped); empty when no ring shows, or when
// the game set no reader.
class FocusReader {
public:
    using Read = std::function<std::string(const World&)>;
    void set(Read read) { read_ = std::move(read); }
    std::string operator()(const World& world) const { return read_ ? read_(world) : std::string{}; }

private:
    Read read_;
};

FocusReader& focusReader();

}  // namespace khana::automation
