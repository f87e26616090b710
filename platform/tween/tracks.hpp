#pragma once
#include <memory>

#include "platform/core/math.hpp"
#include "platform/tween/track.hpp"

namespace khana::tracks {

// World position, whole or one axis (the other axes are read at every update, so a move X
// and a move Y may run side by side).
std::unique_ptr<Track> move(Vec3 to);
std::unique_ptr<Track> moveX(float x);
std::unique_ptr<Track> moveY(float y);
std::unique_ptr<Track> localMove(Vec3 to);
std::unique_ptr<Track> localMoveX(float x);
std::unique_ptr<Track> localMoveY(float y);
std::unique_ptr<Track> scale(Vec3 to);
// World rotation about the view axis; with a vertical angle, localRotationY too.
std::unique_ptr<Track> rotate(float degrees);
std::unique_ptr<Track> rotate(float degrees, float verticalDegrees);
std::unique_ptr<Track> jump(Vec3 to, float power, int jumps, bool local);
// Offsets of the local scale or of the local rotation (y about the vertical axis, z about
// the view axis) by punch x the punch curve.
std::unique_ptr<Track> punchScale(Vec3 punch, int segments, float elasticity);
std::unique_ptr<Track> punchRotation(Vec3 punch, int segments, float elasticity);
// These expect the target's component to be a SpriteRenderer, UIImage, RectTransform.
std::unique_ptr<Track> fade(float alpha);
std::unique_ptr<Track> fill(float amount);
std::unique_ptr<Track> anchoredMove(Vec2 to);

}  // namespace khana::tracks
