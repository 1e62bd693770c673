/*
 * Samples a curve at a time and writes the value to its target, mixed with what the target shows
 * now. Apply finds the two keys around the time, interpolates between them, fills in the axes the
 * template left out from the object, and then blends by weight. Because the blend starts from the
 * object's present value, the order in which clips are applied matters.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

#include "engine/assets/SpriteTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Tintable.h"

namespace eng {

namespace {

struct Segment {
    const AnimationKey* from;
    const AnimationKey* to;
    float t;  // 0 at `from`, 1 at `to`
};

// Needs at least one key, which Apply checks first. Times outside the keys hold the first or last
// one. With keys at 0 and 0.5, time 0.2 gives both keys and t = 0.4; a discrete curve gives the
// key at 0 for both ends instead.
Segment Find(const std::vector<AnimationKey>& keys, float time, bool discrete) {
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const AnimationKey& k) { return t < k.time; });
    if (after == keys.begin()) return {&keys.front(), &keys.front(), 0};
    if (after == keys.end() || discrete) return {&*(after - 1), &*(after - 1), 0};
    const AnimationKey& a = *(after - 1);
    const AnimationKey& b = *after;
    float span = b.time - a.time;
    return {&a, &b, span > 0 ? (time - a.time) / span : 1};
}

// Fills the axes the keys don't set from the object's current value, so animating x and y leaves
// its z as it was.
Vec3 Keep(Vec3 value, Vec3 current, int components, bool angleOnly) {
    if (angleOnly) return {current.x, current.y, value.z};
    if (components == 2) value.z = current.z;
    return value;
}

Vec3 BlendAngles(Vec3 from, Vec3 to, float w) {
    return {from.x + DeltaAngle(from.x, to.x) * w, from.y + DeltaAngle(from.y, to.y) * w,
            from.z + DeltaAngle(from.z, to.z) * w};
}

}  // namespace

void AnimationCurve::Apply(const Ref<Object>& target, float time, float weight) const {
    Object* o = target.Get();
    if (!o || keys.empty()) return;
    const bool discrete = Discrete();
    if (discrete && weight < 0.5f) return;  // a cross-fade switches discrete values half way
    Segment s = Find(keys, time, discrete);
    switch (property) {
    case AnimProperty::Position: {
        Vec3 v = Keep(Vec3::Lerp(s.from->vector, s.to->vector, s.t), o->LocalPosition(), components, false);
        o->SetLocalPosition(Vec3::Lerp(o->LocalPosition(), v, weight));
        break;
    }
    case AnimProperty::Rotation: {
        Vec3 cur = o->LocalEulerAngles();
        // Between keys, angles are mixed as plain numbers, so keys at 0 and 360 make a full turn.
        // Only the weighted blend goes through DeltaAngle.
        Vec3 v = Keep(Vec3::Lerp(s.from->vector, s.to->vector, s.t), cur, components, components == 1);
        o->SetLocalEulerAngles(weight >= 1 ? v : BlendAngles(cur, v, weight));
        break;
    }
    case AnimProperty::Scale: {
        Vec3 v = Keep(Vec3::Lerp(s.from->vector, s.to->vector, s.t), o->LocalScale(), components, false);
        o->SetLocalScale(Vec3::Lerp(o->LocalScale(), v, weight));
        break;
    }
    case AnimProperty::Active:
        if (o->ActiveSelf() != s.from->flag) o->SetActive(s.from->flag);
        break;
    case AnimProperty::Sprite:
        // The setter is called only when the sprite differs, so a key held over many frames
        // doesn't set it again each time.
        if (auto* t = o->GetComponent<SpriteTarget>(); t && t->GetSprite() != s.from->sprite) t->SetSprite(s.from->sprite);
        break;
    case AnimProperty::Color:
        if (auto* t = o->GetComponent<Tintable>()) {
            Color v = Color::Lerp(s.from->color, s.to->color, s.t);
            t->SetTint(weight >= 1 ? v : Color::Lerp(t->Tint(), v, weight));
        }
        break;
    }
}

}  // namespace eng
