#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/track.hpp"

namespace khana {

enum class LoopType {
    Restart,      // every loop runs from the start value again
    Yoyo,         // every other loop runs backwards
    Incremental,  // every loop goes on from where the last one ended
};

// One running tween. Owned by the TweenSystem; callers hold a Tween handle to it.
struct TweenState {
    Ref<Object> object;        // the owner: its destruction ends the tween
    Ref<Component> component;  // set for fade, fill and anchored move, which die with it too
    bool needsComponent = false;
    std::unique_ptr<Track> track;

    double duration = 0;
    double delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    std::function<void()> onStart, onComplete;

    unsigned long long createdFrame = 0;
    bool fresh = true;   // not updated yet
    double elapsed = 0;  // seconds since creation, delay included, pauses excluded
    bool started = false;
    bool paused = false;
    bool dead = false;  // finished or killed
    bool still = false;  // a shake in a game that moves less: it ends as it starts, writing nothing
};

// Runs every tween of a world in the tween phase of the frame, in creation order.
// A tween lives as long as its target: deactivating the object does not stop it (unlike a
// routine); destroying it, or loading a scene it does not survive, ends it silently.
//
// Timing: a tween's clock starts in the frame it is created. Its first update, at elapsed 0,
// is that frame's tween pass when the pass is still to come; a tween created later in the
// frame (in a routine, or by a callback during the pass) is first updated in the next pass,
// which already adds that frame's delta. Either way a 1 s tween created in frame f ends in
// frame f + 60 at 60 frames a second, like a routine's wait(1).
//
// In a game that moves less (core/motion.hpp) a shake or punch ends at its start without
// moving anything (its callbacks still run, in order), jumps hop lower, and eases that
// overshoot or bounce run smoothly instead; every tween still ends where it would.
class TweenSystem : public System {
public:
    explicit TweenSystem(World& world) : world_(world) {}
    // The world's tween system, added on first use.
    static TweenSystem& of(World& world);

    std::shared_ptr<TweenState> add(Object& object, Component* component, std::unique_ptr<Track> track,
                                    double duration);

    void pause(const Object& object);
    void play(const Object& object);
    void kill(const Object& object);
    // A tween is counted while it is neither finished nor killed and its target lives;
    // a paused one counts unless playingOnly.
    bool isTweening(const Object& object, bool playingOnly = false) const;
    std::size_t count() const;

    void tweens() override;
    void sceneLoaded() override;

private:
    bool alive(const TweenState& t) const;
    void update(TweenState& t);
    void fire(TweenState& t, std::function<void()>& callback, const char* which);
    void compact();

    World& world_;
    bool calm_ = false;  // the game moves less: read once a pass
    std::vector<std::shared_ptr<TweenState>> tweens_;
    bool inPass_ = false;
};

}  // namespace khana
