#pragma once
#include <functional>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Tintable.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOwner.h"

namespace eng {

class Scene;

// Shortcuts over the scene's TweenManager. Each tween is tied to its object (or to the
// component behind a Tintable, or to the owner given): it stops when that is destroyed.
// A null target gives an empty handle.
Tween DoMove(Object* object, Vec3 to, float duration);       // world position
Tween DoLocalMove(Object* object, Vec3 to, float duration);
Tween DoMoveX(Object* object, float to, float duration);
Tween DoMoveY(Object* object, float to, float duration);
Tween DoLocalMoveX(Object* object, float to, float duration);
Tween DoLocalMoveY(Object* object, float to, float duration);
Tween DoScale(Object* object, float to, float duration);      // all three axes
Tween DoScale(Object* object, Vec3 to, float duration);
// Local Euler angles, blended as numbers: 0 to -360 turns once round.
Tween DoLocalRotate(Object* object, Vec3 to, float duration);
Tween DoLocalRotate(Object* object, float z, float duration);
Tween DoRotate(Object* object, Vec3 to, float duration);      // world Euler angles
Tween DoRotate(Object* object, float z, float duration);
// Alpha only; the colour is kept as it is each frame.
Tween DoFade(Tintable* target, float alpha, float duration);
Tween DoColor(Tintable* target, Color to, float duration);
Tween DoShakePosition(Object* object, float duration, float strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DoShakePosition(Object* object, const ShakeTween::Options& options);
// Counts from one number to another through a setter. The int form rounds to the nearest.
Tween DoNumber(TweenOwner owner, float from, float to, float duration, std::function<void(float)> set);
Tween DoNumber(TweenOwner owner, int from, int to, float duration, std::function<void(int)> set);
// Any value a getter reads and a setter writes.
Tween To(TweenOwner owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween To(TweenOwner owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
Tween To(TweenOwner owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
Tween To(TweenOwner owner, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
Sequence NewSequence(TweenOwner owner);

}  // namespace eng
