#pragma once
#include <functional>
#include <string>
#include <vector>

namespace khana {
class World;
}

namespace khana::automation {

// What the game's hints point at now, so scripts can wait with `hint` and `hint on "NAME"`
// without the engine knowing the game: the game sets the reader. Each entry is the name of an
// object a hint showing now points at (the thing to tap, to drag, to stir with); none when no
// hint shows, or when the game set no reader.
class HintReader {
public:
    using Read = std::function<std::vector<std::string>(const World&)>;
    void set(Read read) { read_ = std::move(read); }
    std::vector<std::string> operator()(const World& world) const { return read_ ? read_(world) : std::vector<std::string>{}; }

private:
    Read read_;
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
