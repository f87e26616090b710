#pragma once
#include <string>

#include "platform/core/math.hpp"
#include "platform/time/routine.hpp"
#include "platform/tween/tween.hpp"

namespace khana {

class Object;
class World;

// The words the pot's chain table is written in: what happens to a container that the pot
// accepts, to the layers inside the pot, and to what comes next.
namespace pot_steps {

// No more dragging or entering: the animator goes (freezing the pose), the collider is
// switched off, the drag component removed. keepAnimator leaves the idle animation running.
void take(Object& container, bool keepAnimator = false);
Tween jumpIn(Object& container, Vec2 at);
Tween tilt(Object& container, float degrees);
// The particles and the sound of the container's child 0.
void pourEffect(Object& container);
// A mask over a container's contents slides down, so the contents drain away.
Tween lower(World& world, const std::string& mask, float by);
Tween grow(Object& layer, Vec2 to);
Tween leave(Object& container, float x);
// Brings an object on stage with the usual hop (power 1, one jump, 0.5 s, linear).
Tween hopTo(Object& o, Vec2 at);
void praise(World& world);
// Makes the container draggable: its collider and its idle animation come on.
void release(Object& container);
// Five rice steps fill the bar: each adds 0.2 to RiceMixing.BarNumber in 100 small steps.
Routine fillLoop(World& world);
inline constexpr int kFillSteps = 100;
inline constexpr float kFillStep = 0.002f;
// The pot takes nothing more until the lid, now a button, is tapped.
void closeWithLid(Object& pot, const std::string& lid);
void showSprite(World& world, const std::string& name, bool shown);
void showSprite(Object& o, bool shown);

}  // namespace pot_steps
}  // namespace khana
