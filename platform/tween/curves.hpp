#pragma once
#include "platform/core/math.hpp"

namespace khana {

// The shapes of the composite tweens, as functions of the eased progress u (0..1).

// A jump from `from` to `to` with `jumps` hops of height `power`: x and z run straight,
// y adds a parabola per hop to an out-quad drift. Lands exactly on `to` at u = 1.
Vec3 jumpPoint(Vec3 from, Vec3 to, float power, int jumps, float u);

// How many back-and-forth segments a punch of `duration` seconds with `vibrato` makes.
int punchSegments(int vibrato, float duration);
// The punch's offset at u as a multiple of the punch vector: out, back past the rest by
// `elasticity`, out again with shrinking reach, and home to 0 at u = 1.
float punchFactor(int segments, float elasticity, float u);

// The signed turn from one angle to another the short way round, in -180..180 degrees.
float shortestTurn(float fromDegrees, float toDegrees);

}  // namespace khana
