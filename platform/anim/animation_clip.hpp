#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace khana {

class Object;

// What a keyframe track drives on its object. Positions, rotation and scale are local.
enum class AnimProperty { PositionX, PositionY, Rotation, ScaleX, ScaleY, Sprite, Alpha };

// The scene-file name of a property ("position.x", "sprite", ...) and back.
std::optional<AnimProperty> animPropertyFromName(const std::string& name);
const char* animPropertyName(AnimProperty p);
// Sprite and alpha tracks need a SpriteRenderer on their object.
inline bool needsSpriteRenderer(AnimProperty p) { return p == AnimProperty::Sprite || p == AnimProperty::Alpha; }

struct AnimKey {
    float time = 0;
    float value = 0;     // number tracks
    std::string sprite;  // sprite tracks
};

// Keys sorted by time; numbers interpolate linearly, sprites step.
struct AnimTrack {
    std::string path;  // relative to the animator's object; "" is the object itself
    AnimProperty property = AnimProperty::PositionX;
    std::vector<AnimKey> keys;

    float sampleNumber(double t) const;
    const std::string& sampleSprite(double t) const;
};

// Calls the operation on the animator's object when clip time passes `time`.
struct AnimEvent {
    float time = 0;
    std::string op;
    std::optional<int> arg;
};

struct AnimationClip {
    float length = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // sorted by time
};

// The clips an animator can play: those of the file that declared it, then those of the files
// around it (a prefab's own clips first, then the scene's that placed the prefab).
class ClipSet {
public:
    using Map = std::map<std::string, std::shared_ptr<const AnimationClip>>;
    ClipSet(std::shared_ptr<const Map> clips, std::shared_ptr<const ClipSet> outer)
        : clips_(std::move(clips)), outer_(std::move(outer)) {}
    std::shared_ptr<const AnimationClip> find(const std::string& name) const;

private:
    std::shared_ptr<const Map> clips_;
    std::shared_ptr<const ClipSet> outer_;
};

// Seconds as messages show them: "12", "0.5".
std::string formatSeconds(double seconds);

// The object at a path below `base` ("Arm/Hand"; "" or "." is base itself), first match by name.
Object* findRelative(Object& base, const std::string& path);

}  // namespace khana
