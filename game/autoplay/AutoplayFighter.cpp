#include "game/autoplay/AutoplayFighter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "game/autoplay/AutoplayAim.h"
#include "game/autoplay/AutoplayFinger.h"
#include "game/autoplay/AutoplayTargets.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/CasterRole.h"

namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180;
// Where the finger goes down, from the character's feet: in front of it and above, clear of
// the buttons, with room for the longest drag.
constexpr eng::Vec3 kPressFromPlayer{100, 130, 0};
constexpr double kSettle = 0.05;     // the body follows the finger within a frame or two
constexpr int kMaxTurns = 6;
constexpr float kCloseEnough = 0.3f;  // degrees
constexpr float kRightMargin = 40;    // an enemy this close to the screen's edge is still coming in

float Elevation(eng::Vec3 dir) { return std::atan2(dir.y, dir.x) / kRadians; }

}  // namespace

float AutoplayFighter::Gaussian() {
    // Box-Muller on the bot's own stream.
    const float u = std::max(_random.Value(), 1e-6f), v = _random.Value();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi_v<float> * v);
}

float AutoplayFighter::Gravity() const {
    return -_scene.Get<eng::PhysicsWorld>().Gravity().y * WeaponManager::Instance().SpearGravityScale;
}

std::optional<eng::Vec3> AutoplayFighter::HeadOf(const RoleBase& role) {
    // The head is the part that takes four times the damage: named "Head...", a hit box.
    std::vector<const eng::Object*> open{role.GetObject()};
    while (!open.empty()) {
        const eng::Object* obj = open.back();
        open.pop_back();
        if (obj->Name().starts_with("Head") && obj->CompareTag("Person") && obj->ActiveInHierarchy())
            if (const auto* box = obj->GetComponent<eng::Collider2D>()) {
                const eng::Vec2 o = box->Offset();
                return obj->TransformPoint({o.x, o.y, 0});
            }
        for (auto& child : obj->Children()) open.push_back(child.get());
    }
    return std::nullopt;
}

eng::Object* AutoplayFighter::PickTarget(const PlayerControl& player) const {
    const eng::Input& input = _scene.Get<eng::Input>();
    const eng::View view = _scene.Get<eng::SceneRenderer>().WorldView(input.ScreenSize());
    const float rightEdge = view.center.x + view.HalfWidth() - kRightMargin;
    const eng::Vec3 me = player.GetObject()->Position();
    std::vector<AutoplayTargets::Foe> foes;
    std::vector<eng::Object*> objects;
    for (const auto& ref : EnemyManager::Instance().RoleList()) {
        const RoleBase* role = ref.Get();
        if (!role || role->IsDead || role->GetObject()->IsDestroyed() || !role->GetObject()->ActiveInHierarchy()) continue;
        auto head = HeadOf(*role);
        if (!head || head->x > rightEdge || head->x <= me.x + 100) continue;
        foes.push_back(AutoplayTargets::Look(*role, *head, me));
        objects.push_back(role->GetObject());
    }
    auto pick = AutoplayTargets::Pick(foes);
    return pick ? objects[*pick] : nullptr;
}

eng::Vec3 AutoplayFighter::FingerAt(float angle, float length) const {
    const eng::Vec3 local = _press + eng::Vec3{std::cos(angle * kRadians), std::sin(angle * kRadians), 0} * length;
    return _parent ? _parent->TransformPoint(local) : local;
}

void AutoplayFighter::Stop(AutoplayFinger& finger) {
    if (_phase == Phase::Idle) return;
    if (finger.IsDown()) finger.Release();  // the round is over: a throw now goes nowhere
    _phase = Phase::Idle;
}

// Back to where the finger went down, held there for a frame so that the aim is dropped, and
// then lifted: no throw.
void AutoplayFighter::Cancel(double now, AutoplayFinger& finger) {
    finger.Move(FingerAt(0, 0));
    _phase = Phase::Cancelling;
    _nextAt = now + 0.5;
}

void AutoplayFighter::Step(double now, AutoplayFinger& finger) {
    PlayerControl* player = PlayerMgr::Instance().PlayerContrl.Get();
    if (!player || player->IsDead() || !player->CasterRole || !player->CasterRole->WeaponTrans) {
        Stop(finger);
        return;
    }
    switch (_phase) {
        case Phase::Idle:
            if (now >= _nextAt && !player->IsPlayCastAnim()) Begin(now, *player, finger);
            break;
        case Phase::Turning:
            if (now >= _turnedAt + kSettle) Turn(now, *player, finger);
            break;
        case Phase::Cancelling:
            finger.Release();
            _phase = Phase::Idle;
            break;
        case Phase::Letting:
            finger.Release();
            _phase = Phase::Idle;
            // A moment to look before the next throw, once the cool-down is over.
            _nextAt = now + _random.Range(0.15f, 0.45f);
            break;
    }
}

void AutoplayFighter::Begin(double now, PlayerControl& player, AutoplayFinger& finger) {
    eng::Object* target = PickTarget(player);
    if (!target) return;
    _target = target;
    _parent = player.GetObject()->Parent();
    _press = player.GetObject()->LocalPosition() + kPressFromPlayer;
    const float distance = eng::Vec3::Distance(target->Position(), player.GetObject()->Position());
    const float spread = kAimSpread * distance;
    _aimOffset = {Gaussian() * spread, Gaussian() * spread};
    _angle = 20;
    _turns = 0;
    finger.Press(FingerAt(0, 0));  // the drag starts from here in the next frame
    _turnedAt = now - kSettle;
    _phase = Phase::Turning;
}

void AutoplayFighter::Turn(double now, PlayerControl& player, AutoplayFinger& finger) {
    const PlayerAim& aim = player.Aim();
    const float nominal = aim.ForceMinPixel() + aim.ForceMaxPixel() / 2;
    if (_turns == 0) {  // the first guess: the spear points along the drag
        finger.Move(FingerAt(_angle, nominal));
        _turns = 1;
        _turnedAt = now;
        return;
    }
    const RoleBase* role = _target ? _target->GetComponent<RoleBase>() : nullptr;
    auto head = role && !role->IsDead ? HeadOf(*role) : std::nullopt;
    if (!head) {
        Cancel(now, finger);
        return;
    }
    const eng::Vec3 mark = AutoplayTargets::CoverOf(*role).value_or(*head);  // a bubble or a stone first
    const eng::Object* weapon = player.CasterRole->WeaponTrans.Get();
    const eng::Vec3 from3 = weapon->Position();
    const eng::Vec2 from{from3.x, from3.y};
    const eng::Vec2 to{mark.x + _aimOffset.x, mark.y + _aimOffset.y};
    const float pointing = Elevation(weapon->TransformDirection({1, 0, 0}));
    const float g = Gravity();
    // Slowed, the drag reaches half as far and the throw leaves with half the force.
    const bool slowed = player.IsSpeedDown();
    const float perPixel = (PlayerAim::_MaxForce - aim.MinForce()) / aim.ForceMaxPixel();
    const float reach = slowed ? aim.ForceMaxPixel() / 2 : aim.ForceMaxPixel();
    const float share = slowed ? 0.5f : 1;
    const float minForce = aim.MinForce() * share, maxForce = (aim.MinForce() + perPixel * reach) * share;

    // The drag turns the body within its limits; the spear points that much further round.
    const float offset = pointing - _angle;
    const float lowest = player.CasterRole->MinEulerAngle + aim.ZeroAngleOffset() + offset;
    const float highest = player.CasterRole->MaxEulerAngle + aim.ZeroAngleOffset() + offset;
    auto wanted = AutoplayAim::FlattestElevation(from, to, g, lowest, highest, minForce, maxForce);
    if (!wanted) {
        Cancel(now, finger);
        return;
    }
    if (std::abs(*wanted - pointing) > kCloseEnough && _turns < kMaxTurns) {
        _angle += *wanted - pointing;
        ++_turns;
        finger.Move(FingerAt(_angle, nominal));
        _turnedAt = now;
        return;
    }
    auto force = AutoplayAim::ForceFor(from, to, pointing, g, minForce, maxForce);
    if (!force) {
        Cancel(now, finger);
        return;
    }
    const float length = aim.ForceMinPixel() + (*force / share - aim.MinForce()) / perPixel + 0.01f;
    finger.Move(FingerAt(_angle, length));
    _phase = Phase::Letting;
}
