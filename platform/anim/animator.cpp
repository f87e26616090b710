/*
 * Plays keyframe clips. Starting a clip resets the playback state; each advance then moves clip
 * time, writes the pose for the new time and fires the events passed on the way, so their
 * operations find the objects already posed. The time covered is split into windows, one for each
 * pass of a loop, and a generation counter tells when an event has started a clip, which ends the
 * firing for the old one.
 */
#include "platform/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace khana {

namespace {
// A very short looping clip under a long frame would wrap many times; beyond this many passes
// in one frame the clip skips ahead without firing the skipped passes' events.
constexpr int kMaxPassesPerFrame = 64;
}  // namespace

std::string Animator::where() const { return "Animator on \"" + object().path() + "\""; }

void Animator::awake() {
    if (registered_) return;
    if (auto* s = world().system<AnimationSystem>()) {
        s->add(*this);
        registered_ = true;
    }
}

void Animator::onEnable() {
    if (finished_) startClip(currentName_);
}

void Animator::onCloned(const Component& original) { clips_ = static_cast<const Animator&>(original).clips_; }

void Animator::Play() { play(clip); }

void Animator::play(const std::string& name) { startClip(name); }

void Animator::startClip(const std::string& name) {
    // Set before the lookup, so a missing clip faults once instead of being tried again on each
    // advance.
    started_ = true;
    auto found = clips_ && !name.empty() ? clips_->find(name) : nullptr;
    ++generation_;
    time_ = 0;
    finished_ = false;
    if (!found) {
        current_.reset();
        currentName_.clear();
        playing_ = false;
        throw SceneFault(name.empty() ? "no clip to play" : "no clip \"" + name + "\"");
    }
    current_ = std::move(found);
    currentName_ = name;
    // Each start looks its objects up afresh, so tracks marked broken earlier get another try.
    targets_.assign(current_->tracks.size(), Ref<Object>());
    broken_.assign(current_->tracks.size(), false);
    playing_ = true;
    fresh_ = true;
}

Object* Animator::trackTarget(std::size_t i) {
    if (broken_[i]) return nullptr;
    // A found object is kept while its reference holds; once it is gone, the path is searched
    // again.
    if (Object* o = targets_[i].get()) return o;
    const AnimTrack& tr = current_->tracks[i];
    Object* o = findRelative(object(), tr.path);
    if (o && needsSpriteRenderer(tr.property) && !o->getComponent<SpriteRenderer>()) {
        broken_[i] = true;
        world().reportFault(where() + ": clip \"" + currentName_ + "\": \"" + o->path() + "\" has no SpriteRenderer for its " +
                            animPropertyName(tr.property) + " track");
        return nullptr;
    }
    if (!o) {
        broken_[i] = true;
        world().reportFault(where() + ": clip \"" + currentName_ + "\": no object at \"" + tr.path + "\"");
        return nullptr;
    }
    targets_[i] = o->ref();
    return o;
}

void Animator::applyPose(double t) {
    for (std::size_t i = 0; i < current_->tracks.size(); ++i) {
        const AnimTrack& tr = current_->tracks[i];
        Object* o = trackTarget(i);
        if (!o) continue;
        // Read anew for each track, so a track for x keeps the y that an earlier track has just
        // written.
        Vec3 p = o->localPosition;
        Vec3 s = o->localScale;
        switch (tr.property) {
            case AnimProperty::PositionX: p.x = tr.sampleNumber(t); o->setLocalPosition(p); break;
            case AnimProperty::PositionY: p.y = tr.sampleNumber(t); o->setLocalPosition(p); break;
            case AnimProperty::Rotation: o->setLocalRotation(tr.sampleNumber(t)); break;
            case AnimProperty::ScaleX: s.x = tr.sampleNumber(t); o->setLocalScale(s); break;
            case AnimProperty::ScaleY: s.y = tr.sampleNumber(t); o->setLocalScale(s); break;
            case AnimProperty::Sprite: o->getComponent<SpriteRenderer>()->setSprite(tr.sampleSprite(t)); break;
            case AnimProperty::Alpha: o->getComponent<SpriteRenderer>()->setAlpha(tr.sampleNumber(t)); break;
        }
    }
}

bool Animator::fire(const Window& w, unsigned generation) {
    // The clip is held by its own handle: an event that swaps the clip cannot free it under us.
    std::shared_ptr<const AnimationClip> clipNow = current_;
    for (const AnimEvent& e : clipNow->events) {
        // The start of a window counts only after a clip start or a wrap. Otherwise an event
        // exactly where the last advance ended would fire twice: with windows 0 to 0.5 and 0.5 to
        // 1, an event at 0.5 belongs to the first.
        bool after = w.inclusive ? e.time >= w.from : e.time > w.from;
        if (!after || e.time > w.to) continue;
        CallResult r = callOperation(object(), e.op, e.arg);
        if (r.called == 0 && !r.problem.empty())
            world().reportFault(where() + ": event at " + formatSeconds(e.time) + " of clip \"" + currentName_ + "\": " + r.problem);
        // The rest of this clip's events are dropped, and advance drops its remaining windows too.
        if (generation_ != generation) return false;
    }
    return true;
}

void Animator::advance(double dt) {
    if (!started_) {
        if (clip.empty()) return;
        startClip(clip);
    }
    if (!playing_ || !current_) return;
    double step = dt * std::max(0.0f, speed);
    double len = current_->length;
    std::vector<Window> windows;
    double t = time_ + step;
    bool inclusive = fresh_;
    fresh_ = false;
    // A looping clip of length 0 is played as one that ends, since taking 0 off the time would
    // never bring it below the length.
    if (!current_->loop || len <= 0) {
        if (t >= len) {
            t = len;
            playing_ = false;
            finished_ = true;
        }
        windows.push_back({time_, t, inclusive});
    } else {
        double from = time_;
        // With length 1, time 0.75 and a step of 1.5, t starts at 2.25 and the windows are 0.75 to
        // 1, 0 to 1 and 0 to 0.25.
        for (int pass = 0; t >= len; ++pass) {
            if (pass < kMaxPassesPerFrame) windows.push_back({from, len, inclusive});
            t -= len;
            // Folds all the remaining passes at once, which ends the loop however long the step
            // was.
            if (pass == kMaxPassesPerFrame) t = std::fmod(t, len);
            from = 0;
            inclusive = true;
        }
        windows.push_back({from, t, inclusive});
    }
    // Stored before the events run: one that restarts the clip sets the time to 0, and that must
    // stand.
    time_ = t;
    applyPose(t);
    unsigned generation = generation_;
    for (const Window& w : windows)
        if (!fire(w, generation)) return;
}

}  // namespace khana
