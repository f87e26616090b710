/*
 * Gives scene steps their words for sound, particles and spoken or visible feedback. Play and Stop
 * share the helper `play`, which treats a target's sound and particles as a pair where either may
 * be missing. Pour acts on the target's child 0 instead, and needs both parts there. Praise and
 * Feedback hand over to the `tovrel` helpers, with Feedback finding its helper by name in the
 * table kFeedback. Names and parts are tested in `read` and `check`, before `run` relies on them.
 */
#include "toolkit/steps/words/sound.hpp"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_source.hpp"
#include "platform/render/particle_system.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

namespace {

using json = nlohmann::json;
using Acts = WordInfo::Acts;
using tovrel_namespace::tovrel;

FieldError lacks(const Object& o, const std::string& what) { return FieldError("\"" + o.path() + "\" has no " + what); }

void needSoundOrParticles(const Object& o) {
    if (!o.getComponent<AudioSource>() && !o.getComponent<ParticleSystem>()) throw lacks(o, "AudioSource or ParticleSystem");
}

// restart: a sound or burst already playing starts again (else it goes on as it is).
void play(Object& o, bool on, bool restart, const std::string& who) {
    auto* sound = o.getComponent<AudioSource>();
    auto* particles = o.getComponent<ParticleSystem>();
    if (!sound && !particles) throw SceneFault("\"" + o.path() + "\" has neither sound nor particles (asked by " + who + ")");
    // Stopping has to come with `restart` true; with false this test would pass over exactly the
    // sound that is playing. Sound and particles are judged separately, so without `restart` a
    // silent sound starts even while the particles go on.
    if (sound && (restart || !sound->isPlaying())) on ? sound->play() : sound->stop();
    if (particles && (restart || !particles->isPlaying())) on ? particles->play() : particles->stop();
}

struct Named {
    const char* name;
    void (*answer)(World&);
};
// "hit" is not in the table because its helper takes the target object, while these take the
// world.
constexpr std::array kFeedback{Named{"click", tovrel::click}, Named{"particles_1", tovrel::particles_1},
                               Named{"particles_2", tovrel::particles_2}, Named{"particles_3", tovrel::particles_3},
                               Named{"amazing", tovrel::amazing}, Named{"good_job", tovrel::good_job},
                               Named{"very_good", tovrel::very_good}};

}  // namespace

const WordInfo Pour::info{.key = "pour", .valueIsTarget = true};
// Tests the three things in turn, so the error names the first one missing.
void Pour::check(Object& o, const StepReading&) const {
    Object* spout = o.child(0);
    if (!spout) throw lacks(o, "child 0 to pour from");
    if (!spout->getComponent<ParticleSystem>()) throw lacks(o, "ParticleSystem on its child 0");
    if (!spout->getComponent<AudioSource>()) throw lacks(o, "AudioSource on its child 0");
}
void Pour::run(StepRun& r) const {
    // The load found the spout with its particles and sound at child 0; one that has gone
    // since (taken off by what the child did) pours nothing.
    Object* spout = r.on->child(0);
    auto* particles = spout ? spout->getComponent<ParticleSystem>() : nullptr;
    auto* sound = spout ? spout->getComponent<AudioSource>() : nullptr;
    // Both or neither: if one part has gone, the other stays quiet too.
    if (particles && sound) {
        particles->play();
        sound->play();
    }
}

const WordInfo Play::info{.key = "play", .valueIsTarget = true, .keys = {"unlessPlaying"}};
Play Play::read(StepReading& r) {
    Play p;
    if (const json* j = r.find("unlessPlaying")) p.unlessPlaying = readFlag(*j, "unlessPlaying");
    return p;
}
void Play::check(Object& o, const StepReading&) const { needSoundOrParticles(o); }
// The flag is turned round: `unlessPlaying` true means `restart` false.
void Play::run(StepRun& r) const { play(*r.on, true, !unlessPlaying, r.who); }

const WordInfo Stop::info{.key = "stop", .valueIsTarget = true};
void Stop::check(Object& o, const StepReading&) const { needSoundOrParticles(o); }
void Stop::run(StepRun& r) const { play(*r.on, false, true, r.who); }

const WordInfo PauseSound::info{.key = "pauseSound", .acts = Acts::Named, .valueIsTarget = true};
// Particles alone are not enough here, unlike for Play and Stop.
void PauseSound::check(Object& o, const StepReading&) const {
    if (!o.getComponent<AudioSource>()) throw lacks(o, "AudioSource");
}
void PauseSound::run(StepRun& r) const { partOf<AudioSource>(*r.on, r.who).pause(); }

const WordInfo Praise::info{.key = "praise", .acts = Acts::None};
Praise Praise::read(StepReading& r) {
    // The type is tested first, as `get<bool>` throws an error of its own on anything else. False
    // is refused too, and does not mean "no praise".
    if (!r.value.is_boolean() || !r.value.get<bool>()) throw FieldError("praise: expected true");
    return {};
}
void Praise::run(StepRun& r) const { tovrel::praise(r.world); }

const WordInfo Feedback::info{.key = "feedback"};
Feedback Feedback::read(StepReading& r) {
    Feedback f{readText(r.value, info.key)};
    // "hit" is accepted separately, as it has no entry in the table.
    bool known = f.name == "hit" || std::any_of(kFeedback.begin(), kFeedback.end(), [&](const Named& n) { return f.name == n.name; });
    // The names in this text are written by hand, so a new entry in kFeedback has to be added here
    // too.
    if (!known) throw FieldError("feedback: no feedback \"" + f.name + "\" (click, hit, particles_1..3, amazing, good_job, very_good)");
    return f;
}
void Feedback::run(StepRun& r) const {
    // This is the one branch that touches `r.on`, in step with `actsOnTarget`.
    if (name == "hit") {
        tovrel::hit(*r.on);
        return;
    }
    for (const Named& n : kFeedback)
        if (name == n.name) n.answer(r.world);
}

}  // namespace khana
