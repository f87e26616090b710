/*
 * Samples keyed animation tracks and looks up property names, clips and objects by path. Both
 * samplers go through keyAtOrBefore, so keys must be sorted by time; before the first key they
 * give its value, and after the last key that one's.
 */
#include "platform/anim/animation_clip.hpp"

#include <algorithm>
#include <sstream>

#include "platform/core/object.hpp"

namespace khana {

namespace {
struct PropertyName {
    AnimProperty property;
    const char* name;
};
// Serves both directions of the name lookup: a property without a row here cannot be parsed and
// prints as "?".
constexpr PropertyName kPropertyNames[] = {
    {AnimProperty::PositionX, "position.x"}, {AnimProperty::PositionY, "position.y"},
    {AnimProperty::Rotation, "rotation"},    {AnimProperty::ScaleX, "scale.x"},
    {AnimProperty::ScaleY, "scale.y"},       {AnimProperty::Sprite, "sprite"},
    {AnimProperty::Alpha, "alpha"},
};

// Index of the last key at or before t, or keys.size() when t is before the first key.
std::size_t keyAtOrBefore(const std::vector<AnimKey>& keys, double t) {
    // Finds the first key later than t, then steps back one. With keys at 0, 1 and 1, t = 1 gives
    // index 2, the last of the equal keys.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](double v, const AnimKey& k) { return v < k.time; });
    return it == keys.begin() ? keys.size() : static_cast<std::size_t>(it - keys.begin()) - 1;
}
}  // namespace

std::optional<AnimProperty> animPropertyFromName(const std::string& name) {
    for (auto& p : kPropertyNames)
        if (name == p.name) return p.property;
    return std::nullopt;
}

const char* animPropertyName(AnimProperty p) {
    for (auto& n : kPropertyNames)
        if (n.property == p) return n.name;
    return "?";
}

float AnimTrack::sampleNumber(double t) const {
    if (keys.empty()) return 0;
    std::size_t i = keyAtOrBefore(keys, t);
    if (i == keys.size()) return keys.front().value;
    if (i + 1 == keys.size()) return keys.back().value;
    const AnimKey& a = keys[i];
    const AnimKey& b = keys[i + 1];
    double span = static_cast<double>(b.time) - a.time;
    if (span <= 0) return b.value;
    // Keys of value 10 at 1 s and 20 at 3 s, sampled at 1.5 s, give u = 0.25 and the result 12.5.
    double u = (t - a.time) / span;
    return static_cast<float>(a.value + (static_cast<double>(b.value) - a.value) * u);
}

const std::string& AnimTrack::sampleSprite(double t) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    if (keys.empty()) return none;
    std::size_t i = keyAtOrBefore(keys, t);
    // Sprites are not blended: a key's sprite holds until the next key's time.
    return i == keys.size() ? keys.front().sprite : keys[i].sprite;
}

std::shared_ptr<const AnimationClip> ClipSet::find(const std::string& name) const {
    // Searches from the innermost set outwards, so an inner clip hides an outer one of the same
    // name.
    for (const ClipSet* s = this; s; s = s->outer_.get()) {
        if (!s->clips_) continue;
        auto it = s->clips_->find(name);
        if (it != s->clips_->end()) return it->second;
    }
    return nullptr;
}

std::string formatSeconds(double seconds) {
    std::ostringstream s;
    s << seconds;
    return s.str();
}

Object* findRelative(Object& base, const std::string& path) {
    if (path.empty() || path == ".") return &base;
    Object* cur = &base;
    std::size_t start = 0;
    while (cur) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view part(path.data() + start, end - start);
        Object* next = nullptr;
        // Among children of the same name the first one wins.
        for (Object* c : cur->children())
            if (c->name == part) {
                next = c;
                break;
            }
        cur = next;
        // Stops after the last part. "a/" still has an empty part to go, so it looks for a child
        // of a with an empty name.
        if (end == path.size()) break;
        start = end + 1;
    }
    return cur;
}

}  // namespace khana
