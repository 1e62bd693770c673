/*
 * Builds ready-made tweens by handing a getter and a setter to the scene's TweenManager. Object
 * shortcuts go through OnObject, tints through OnTintable and free values through OwnedTo; each of
 * these sets the target, which ends the tween when its owner is destroyed. Shakes are the
 * exception: they are a ShakeTween of their own, added directly.
 */
#include "engine/tween/Shortcuts.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace eng {

namespace {

TweenManager& Manager(Object& o) { return o.GetScene().Get<TweenManager>(); }

// A tween of one value of an object, read through the object's Ref each time.
template <class T, class Get, class Set>
Tween OnObject(Object* object, T to, float duration, Get get, Set set) {
    if (!object) return {};
    Ref<Object> ref(object);
    // The getter dereferences the Ref unchecked, so it may run only while the object lives. The
    // setter looks the object up at each write and does nothing once it is gone.
    Tween t = Manager(*object).To<T>([ref, get]() { return get(*ref.Get()); },
                                     [ref, set](T v) { if (Object* o = ref.Get()) set(*o, v); }, to, duration);
    return t.SetTarget(object);
}

// The vector is taken by value, so the caller's copy stays as it was. Axis 0 is x and any other
// value is y; z passes through.
Vec3 WithAxis(Vec3 v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
    return v;
}

// Each write reads the current position again and replaces one coordinate, so an x and a y tween
// can run on one object together. With the object at (2, 5, 0), writing 3 on axis 0 gives (3, 5,
// 0).
Tween MoveAxis(Object* object, int axis, float to, float duration, bool local) {
    return OnObject<float>(
        object, to, duration,
        [axis, local](Object& o) { Vec3 p = local ? o.LocalPosition() : o.Position(); return axis == 0 ? p.x : p.y; },
        [axis, local](Object& o, float v) {
            if (local)
                o.SetLocalPosition(WithAxis(o.LocalPosition(), axis, v));
            else
                o.SetPosition(WithAxis(o.Position(), axis, v));
        });
}

// The component behind a Tintable gives the scene and the lifetime.
Component* OwnerOf(Tintable* target) {
    // A cast across to a sibling base, which gives null if the object behind the Tintable is not a
    // Component.
    auto* c = dynamic_cast<Component*>(target);
    // A null target passes silently and ends as an empty handle; only a target that is set but
    // unusable is logged.
    if (target && (!c || !c->GetObject())) spdlog::error("tween: a fade target must be a component on an object");
    return c && c->GetObject() ? c : nullptr;
}

template <class T>
Tween OnTintable(Tintable* target, T to, float duration, T (*get)(const Tintable&), void (*set)(Tintable&, T)) {
    Component* owner = OwnerOf(target);
    if (!owner) return {};
    // The lambdas keep the raw Tintable pointer, and this Ref to the same component tells the
    // setter whether that pointer is still valid.
    Ref<Component> ref(owner);
    Tween t = owner->GetScene().Get<TweenManager>().To<T>(
        [target, get]() { return get(*target); },
        [ref, target, set](T v) { if (ref) set(*target, v); }, to, duration);
    return t.SetTarget(owner);
}

// The getter and setter are passed on without a lifetime test around them, so whatever they
// capture must live as long as the owner.
template <class T>
Tween OwnedTo(TweenOwner owner, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    return owner.scene.Get<TweenManager>().To<T>(std::move(get), std::move(set), to, duration).SetTarget(owner.owner);
}

}  // namespace

Tween DoMove(Object* object, Vec3 to, float duration) {
    return OnObject(object, to, duration, [](Object& o) { return o.Position(); },
                    [](Object& o, Vec3 v) { o.SetPosition(v); });
}

Tween DoLocalMove(Object* object, Vec3 to, float duration) {
    return OnObject(object, to, duration, [](Object& o) { return o.LocalPosition(); },
                    [](Object& o, Vec3 v) { o.SetLocalPosition(v); });
}

Tween DoMoveX(Object* object, float to, float duration) { return MoveAxis(object, 0, to, duration, false); }
Tween DoMoveY(Object* object, float to, float duration) { return MoveAxis(object, 1, to, duration, false); }
Tween DoLocalMoveX(Object* object, float to, float duration) { return MoveAxis(object, 0, to, duration, true); }
Tween DoLocalMoveY(Object* object, float to, float duration) { return MoveAxis(object, 1, to, duration, true); }

// One number is spread over three axes, so an object with uneven scale ends up even.
Tween DoScale(Object* object, float to, float duration) { return DoScale(object, Vec3{to, to, to}, duration); }

Tween DoScale(Object* object, Vec3 to, float duration) {
    return OnObject(object, to, duration, [](Object& o) { return o.LocalScale(); },
                    [](Object& o, Vec3 v) { o.SetLocalScale(v); });
}

Tween DoLocalRotate(Object* object, Vec3 to, float duration) {
    return OnObject(object, to, duration, [](Object& o) { return o.LocalEulerAngles(); },
                    [](Object& o, Vec3 v) { o.SetLocalEulerAngles(v); });
}

Tween DoLocalRotate(Object* object, float z, float duration) {
    if (!object) return {};
    // x and y are read when this is called, not when the tween starts. If they change in between,
    // for instance during a delay, the tween brings them back to the values read here.
    Vec3 e = object->LocalEulerAngles();
    return DoLocalRotate(object, Vec3{e.x, e.y, z}, duration);
}

Tween DoRotate(Object* object, Vec3 to, float duration) {
    return OnObject(object, to, duration, [](Object& o) { return o.EulerAngles(); },
                    [](Object& o, Vec3 v) { o.SetEulerAngles(v); });
}

Tween DoRotate(Object* object, float z, float duration) {
    // This overload reads the object itself, so it needs its own null test ahead of the one in
    // OnObject.
    if (!object) return {};
    Vec3 e = object->EulerAngles();
    return DoRotate(object, Vec3{e.x, e.y, z}, duration);
}

Tween DoFade(Tintable* target, float alpha, float duration) {
    // The type is spelled out because a lambda turns into a function pointer only when T is
    // already known. Each write puts the new alpha on the current tint, so colour changes made
    // meanwhile survive.
    return OnTintable<float>(
        target, alpha, duration, [](const Tintable& t) { return t.Tint().a; },
        [](Tintable& t, float a) { t.SetTint(t.Tint().WithAlpha(a)); });
}

Tween DoColor(Tintable* target, Color to, float duration) {
    // This writes the whole colour with its alpha, so it competes with a DoFade running on the
    // same target.
    return OnTintable<Color>(
        target, to, duration, [](const Tintable& t) { return t.Tint(); },
        [](Tintable& t, Color c) { t.SetTint(c); });
}

Tween DoShakePosition(Object* object, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    // The braces fill Options by position, so this list must follow the field order there.
    // Strength applies to x and y, with no movement in z.
    return DoShakePosition(object, {duration, {strength, strength, 0}, vibrato, randomness, fadeOut});
}

Tween DoShakePosition(Object* object, const ShakeTween::Options& options) {
    if (!object) return {};
    TweenManager& m = Manager(*object);
    // The constructor draws its path from the manager's generator at once, so the order in which
    // shakes are made decides their paths. It also sets the target, so none is set here.
    return m.Add(std::make_shared<ShakeTween>(object, options, m.Rng()));
}

Tween DoNumber(TweenOwner owner, float from, float to, float duration, std::function<void(float)> set) {
    // The getter returns the fixed first number, so a delay does not change where the count
    // begins.
    return OwnedTo<float>(owner, [from] { return from; }, std::move(set), to, duration);
}

Tween DoNumber(TweenOwner owner, int from, int to, float duration, std::function<void(int)> set) {
    // Halves round away from zero: 2.5 sets 3 and -2.5 sets -3. The setter can get the same number
    // several times in a row.
    auto round = [set = std::move(set)](float v) { set(static_cast<int>(std::lround(v))); };
    // The casts choose the float overload; with int arguments this function would call itself.
    // Whole numbers are exact in a float up to 16777216.
    return DoNumber(owner, static_cast<float>(from), static_cast<float>(to), duration, round);
}

// The To forms are separate overloads, not one template, so that plain lambdas convert to
// std::function, which template deduction would not allow.
Tween To(TweenOwner owner, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return OwnedTo<float>(owner, std::move(get), std::move(set), to, duration);
}

Tween To(TweenOwner owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
    return OwnedTo<Vec2>(owner, std::move(get), std::move(set), to, duration);
}

Tween To(TweenOwner owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
    return OwnedTo<Vec3>(owner, std::move(get), std::move(set), to, duration);
}

Tween To(TweenOwner owner, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
    return OwnedTo<Color>(owner, std::move(get), std::move(set), to, duration);
}

Sequence NewSequence(TweenOwner owner) {
    // SetTarget returns a reference to the temporary handle; returning by value copies it before
    // the temporary is gone.
    return owner.scene.Get<TweenManager>().NewSequence().SetTarget(owner.owner);
}

}  // namespace eng

