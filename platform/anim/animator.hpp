#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.hpp"
#include "platform/core/component.hpp"

namespace khana {

// Plays one clip of keyframes on its object and the objects below it, calling operations by
// name at the clip's event times. The clip named by `clip` starts by itself when the animator
// first runs; a clip that does not loop stops on its last pose, and enabling the animator
// again after that plays it once more from the start. Disabled, it holds its pose and clip
// time; destroyed, the pose stays as it is.
class Animator : public Component {
public:
    std::string clip;
    float speed = 1;  // clip seconds per game second; below 0 counts as 0

    // Starts `clip` from its beginning.
    void Play();
    // Starts the named clip from its beginning; throws SceneFault when the animator has no such clip.
    void play(const std::string& name);

    void setClips(std::shared_ptr<const ClipSet> clips) { clips_ = std::move(clips); }
    const std::shared_ptr<const ClipSet>& clips() const { return clips_; }

    bool playing() const { return playing_; }
    double clipTime() const { return time_; }
    const std::string& playingClip() const { return currentName_; }

    // One animation pass: advances clip time by dt game seconds, writes the pose, fires events.
    void advance(double dt);

    void awake() override;
    void onEnable() override;
    void onCloned(const Component& original) override;

private:
    struct Window {
        double from, to;
        bool inclusive;
    };
    void startClip(const std::string& name);
    void applyPose(double t);
    Object* trackTarget(std::size_t i);
    // Fires the events inside the window; false when an event restarted this animator.
    bool fire(const Window& w, unsigned generation);
    std::string where() const;

    std::shared_ptr<const ClipSet> clips_;
    std::shared_ptr<const AnimationClip> current_;
    std::string currentName_;
    std::vector<Ref<Object>> targets_;
    std::vector<bool> broken_;  // track whose object is missing: reported once, then skipped
    double time_ = 0;
    bool started_ = false;   // a clip has been started (by itself or by Play)
    bool playing_ = false;
    bool fresh_ = false;     // no time has passed since the start: events at 0 are due
    bool finished_ = false;  // a clip that does not loop reached its end
    bool registered_ = false;
    unsigned generation_ = 0;  // counts starts, so an event that restarts the clip is seen
};

}  // namespace khana
