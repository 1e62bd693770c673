#pragma once
#include <optional>

#include "engine/scene/Math.h"
#include "engine/scene/Random.h"
#include "engine/scene/Ref.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng
class AutoplayFinger;
class PlayerControl;
class RoleBase;

// The bot in a round: it picks a target (AutoplayTargets), presses in front of the character, drags to
// turn the body toward the throw, watches where the held spear points and how high it sits,
// settles the drag's length for the force that carries it to the enemy's head, and lets go.
// Its eye is not perfect: each throw aims at a point drawn around the head, the farther the
// enemy the wider. It throws again once the cool-down is over and it has had a moment to look.
class AutoplayFighter {
public:
    AutoplayFighter(eng::Scene& scene, eng::Random random) : _scene(scene), _random(random) {}

    void Step(double now, AutoplayFinger& finger);
    // The round is over or left: a drag under way is let go of.
    void Stop(AutoplayFinger& finger);

    // Spread of the aim point, as a share of the distance to the target.
    static constexpr float kAimSpread = 0.012f;

private:
    enum class Phase { Idle, Turning, Letting, Cancelling };

    eng::Object* PickTarget(const PlayerControl& player) const;
    static std::optional<eng::Vec3> HeadOf(const RoleBase& role);
    void Begin(double now, PlayerControl& player, AutoplayFinger& finger);
    void Turn(double now, PlayerControl& player, AutoplayFinger& finger);
    void Cancel(double now, AutoplayFinger& finger);
    eng::Vec3 FingerAt(float angle, float length) const;  // world point of a drag from the press
    float Gravity() const;
    float Gaussian();

    eng::Scene& _scene;
    eng::Random _random;
    Phase _phase = Phase::Idle;
    double _nextAt = 0;           // no new throw before this
    double _turnedAt = 0;         // the finger last moved to a new angle
    eng::Ref<eng::Object> _target;
    eng::Ref<eng::Object> _parent;  // the character's parent: drags are measured there
    eng::Vec3 _press{};             // in the parent
    eng::Vec2 _aimOffset{};         // this throw's error around the head
    float _angle = 0;               // of the drag
    int _turns = 0;
};
