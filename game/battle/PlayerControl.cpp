/*
 * Reads the pointer each frame and turns it into an aim, a flight preview and a throw. Update
 * converts the position into the parent's space and passes it to OnPress, OnHold and OnRelease,
 * which drive the PlayerAim member and hand its results to CasterRole. _isStartShoot marks a press
 * that may still throw, and _isPlayCastAnim blocks aiming and throwing until DelayCanAttack clears
 * it. The rest of the code passes equipment changes on to their component and switches the
 * head-shot auras, the protective cover and the slow-down.
 */
#include "game/battle/PlayerControl.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/battle/LineControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WeaponManager.h"
#include "game/bosses/EffectManager.h"
#include "game/enemies/CasterRole.h"
#include "game/layout/AdjustScreenControl.h"
#include "game/equipment/PlayerEquipmentControl.h"
#include "game/equipment/WeaponEffect8ProtectiveCover.h"
#include "game/screens/StartViewHeadShot2.h"
#include "game/ui/JudgeClickUI.h"

ENG_COMPONENT(PlayerControl)

void PlayerControl::Describe(eng::Fields<PlayerControl>& f) {
    f.Field("CasterRole", &PlayerControl::CasterRole).Field("EffectPrefabObj", &PlayerControl::EffectPrefabObj);
}

void PlayerControl::Awake() {
    RoleControlBase::Awake();
    // Both methods are reached by name: Invoke in OnRelease uses "DelayCanAttack", so the string
    // there must match the one registered here.
    RegisterMessage("CastAnimPlayEnd", &PlayerControl::CastAnimPlayEnd);
    RegisterMessage("DelayCanAttack", &PlayerControl::DelayCanAttack);
    // The member hides the class of the same name, hence the :: before the type.
    if (!CasterRole) CasterRole = GetComponent<::CasterRole>();
    _anim = GetComponent<eng::Animator>();
    if (CasterRole && CasterRole->WeaponTrans) {
        eng::Object* weapon = CasterRole->WeaponTrans.Get();
        _pathLineRenderer = weapon->GetComponent<eng::LineRenderer>();
        // The dots are looked up on the weapon's second child; without one _lineContrl stays null
        // and no dots are drawn.
        if (weapon->ChildCount() > 1) _lineContrl = weapon->Child(1)->GetComponent<LineControl>();
    }
}

void PlayerControl::Start() {
    if (CasterRole) CasterRole->SetHp(300);
    if (_lineContrl) _lineContrl->GetObject()->SetActive(false);
}

void PlayerControl::SetEquipment(int weaponId, int helmetId, int shieldId) {
    SetWeapon(weaponId);
    SetHelmet(helmetId);
    SetShield(shieldId);
}

void PlayerControl::SetWeapon(int id) {
    _weaponId = id;
    // Ahead of the lines below, which read the angle limit and the rest angle of this weapon from
    // _aim.
    _aim.SetWeapon(id);
    if (auto* equipment = GetComponent<PlayerEquipmentControl>()) equipment->ChangeWeapon(id);
    if (!CasterRole) return;
    CasterRole->WeaponId = id;
    CasterRole->SetMinMaxEulerAngle(_aim.AngleLimitTag());
    // The weapon rests turned by the offset that the aim takes off the body, so that the throw
    // leaves along the drag.
    if (eng::Object* weapon = CasterRole->WeaponTrans.Get()) {
        const eng::Vec3 e = weapon->LocalEulerAngles();
        weapon->SetLocalEulerAngles({e.x, e.y, _aim.ZeroAngleOffset()});
    }
}

void PlayerControl::SetHelmet(int id) {
    _helmetId = id;
    if (auto* equipment = GetComponent<PlayerEquipmentControl>()) equipment->ChangeHelmet(id);
}

void PlayerControl::SetShield(int id) {
    if (auto* equipment = GetComponent<PlayerEquipmentControl>()) equipment->ChangeShield(id);
}

bool PlayerControl::IsHasShield() const {
    auto* equipment = GetComponent<PlayerEquipmentControl>();
    return equipment && equipment->IsHasShield();
}

void PlayerControl::HitShield() {
    auto* equipment = GetComponent<PlayerEquipmentControl>();
    if (!equipment || !equipment->IsHasShield()) return;
    equipment->HitShield();
    if (CasterRole) CasterRole->HitAction();
}

bool PlayerControl::IsFullHp() const { return CasterRole && CasterRole->IsFullHp(); }

// A missing CasterRole counts as dead. Update relies on this: it returns before OnHold and
// OnRelease, which use CasterRole without a check.
bool PlayerControl::IsDead() const { return !CasterRole || CasterRole->IsDead; }

// The killing blow throws the ragdoll back; the screen's left edge stops it, so the fail panel
// dims a fallen player and not an empty stand.
void PlayerControl::KeepRagdollOnScreen() {
    if (!CasterRole) return;
    constexpr float kMargin = 80;
    const AdjustScreenControl* screen = AdjustScreenControl::Instance();
    const float centre = screen ? screen->GetObject()->Position().x : 0;
    // With the centre at 0 and a width of 1920 the edge lies at -960 + 80 = -880.
    const float edge = centre - AdjustScreenControl::TrueWidth() / 2 + kMargin;
    for (const auto& ref : CasterRole->Rigidbody2DArray) {
        eng::RigidBody2D* part = ref.Get();
        if (!part || part->Position().x >= edge) continue;
        const eng::Vec2 v = part->Velocity();
        // Only parts still moving left are turned, at 0.3 of their speed: -100 becomes 30. A part
        // already on its way back keeps its speed, so it isn't slowed again each frame.
        if (v.x < 0) part->SetVelocity({-0.3f * v.x, v.y});
    }
}

void PlayerControl::Update() {
    if (IsDead()) {
        KeepRagdollOnScreen();
        return;
    }
    const eng::Input& input = GetScene().Get<eng::Input>();
    if (!input.PointerDown() && !input.PointerHeld() && !input.PointerUp()) return;
    const eng::Vec3 world = GetScene().Get<eng::SceneRenderer>().WorldView(input.ScreenSize()).ToWorld(input.PointerPosition());
    eng::Object* parent = GetObject()->Parent();
    // PlayerAim works in the parent's coordinates, while the release keeps the world position
    // because TapAttack queries the physics world with it.
    const eng::Vec3 local3 = parent ? parent->InverseTransformPoint(world) : world;
    const eng::Vec2 local{local3.x, local3.y};

    if (input.PointerDown()) {
        // A mouse click on a button is no throw either, though only touches count as UI taps.
        if (JudgeClickUI::Instance().IsClickUI() || input.PointerOverUI()) return;
        OnPress(local);
    }
    // Separate tests and not a chain, so a press, hold and release reported in one frame run in
    // that order.
    if (input.PointerHeld()) OnHold(local);
    if (input.PointerUp()) OnRelease(world);
}

// A press is accepted even while a throw is playing. OnHold ignores it until the block ends, then
// aims from this press point if the pointer is still held.
void PlayerControl::OnPress(eng::Vec2 local) {
    _isStartShoot = true;
    _aim.Press(local);
    SetAnimInt("idle", 1);
}

void PlayerControl::OnHold(eng::Vec2 local) {
    if (!_isStartShoot || _isPlayCastAnim) return;
    // The block can end before CastAnimPlayEnd has brought the weapon back, so the same two steps
    // are done here.
    if (CasterRole->WeaponTrans && !CasterRole->WeaponTrans->ActiveSelf()) {
        CasterRole->ShowWeapon();
        SetAnimInt("attackend", 1);
    }
    switch (_aim.Hold(local, _isSpeedDown)) {
        case PlayerAim::Step::DeadZone: HideAimLines(); return;
        // A frozen aim keeps its force and its preview, whereas the dead zone has dropped the
        // force and so hides the lines.
        case PlayerAim::Step::Frozen: return;
        case PlayerAim::Step::Aimed: break;
    }
    // The body turns first, because DrawTrailLine takes its start and direction from the weapon
    // object.
    CasterRole->SetUpperBodyAngle(_aim.BodyAngle());
    DrawTrailLine();
}

void PlayerControl::OnRelease(eng::Vec3 world) {
    // These two resets come before the early returns, so that a release without a throw also ends
    // the idle pose and frees the drag's side.
    SetAnimInt("idle", 0);
    _aim.Release();
    if (!_isStartShoot || _isPlayCastAnim) return;
    // No force means that the drag ended in the dead zone or never left it. TapAttack then either
    // sets the least force or refuses, and nothing is thrown.
    if (_aim.CurForce() <= 0 && !TapAttack(world)) return;

    _isStartShoot = false;
    // A slowed full drag with a short spear aims 85000 and throws 42500.
    CasterRole->Attack(true, _aim.ThrowForce(_isSpeedDown));
    HideAimLines();
    _isPlayCastAnim = true;
    SetAnimInt("attackend", 0);
    if (_anim) _anim->SetTrigger("attack");
    // The slowed wait is doubled to match the animator, which BuffChange sets to half speed.
    Invoke("DelayCanAttack", _isSpeedDown ? 0.8f : 0.4f);
    PlayerMgr::Instance().PlayerThrew.Emit();
}

bool PlayerControl::TapAttack(eng::Vec3 world) {
    // Accepts a marked collider within 25 units of the tap, so the finger needn't hit it exactly.
    for (eng::Collider2D* c : GetScene().Get<eng::PhysicsWorld>().OverlapCircleAll({world.x, world.y}, 25)) {
        if (c->GetObject()->Tag() != "PlayerClickAttack") continue;
        // Below every limit: the body clamps it to its lowest angle.
        CasterRole->SetUpperBodyAngle(-360);
        _aim.SetCurForce(static_cast<float>(_aim.MinForce()));
        return true;
    }
    return false;
}

// Draws one of two previews. Normally a curve under gravity is shown as dots; with
// IsTriggerEffect13 set it is a straight line at full force, 120 steps of 20 units, of which 60
// points are kept.
void PlayerControl::DrawTrailLine() {
    eng::Object* weapon = CasterRole->WeaponTrans.Get();
    if (!weapon) return;
    const float force = IsTriggerEffect13 ? static_cast<float>(PlayerAim::_MaxForce) : _aim.CurForce();
    const eng::Vec3 step = PlayerAim::TrailStep(weapon->TransformDirection({1, 0, 0}), force);
    eng::Vec3 gravity{};
    if (!IsTriggerEffect13) gravity.y = GetScene().Get<eng::PhysicsWorld>().Gravity().y * WeaponManager::Instance().SpearGravityScale * 0.0001f;
    const float steps = IsTriggerEffect13 ? 120 : _aim.TrailSteps(force);
    PlayerAim::TrailPoints(weapon->Position(), step, gravity, steps, _trailPoints);

    if (IsTriggerEffect13) {
        if (!_pathLineRenderer) return;
        _pathLineRenderer->SetPositions(_trailPoints);
        _pathLineRenderer->SetEnabled(true);
    } else if (_lineContrl) {
        _lineContrl->GetObject()->SetActive(true);
        _lineContrl->SetPosition(_trailPoints);
    }
}

// Hides both previews, since the flag that chooses between them can change after one was drawn.
void PlayerControl::HideAimLines() {
    if (_pathLineRenderer) _pathLineRenderer->SetEnabled(false);
    if (_lineContrl) _lineContrl->GetObject()->SetActive(false);
}

void PlayerControl::DelayCanAttack() { _isPlayCastAnim = false; }

void PlayerControl::CastAnimPlayEnd() {
    if (CasterRole) CasterRole->ShowWeapon();
    SetAnimInt("attackend", 1);
}

void PlayerControl::SetAnimInt(const char* name, int value) {
    if (_anim) _anim->SetInteger(name, value);
}


// Arms the bonus of weapon 13 or 14 and refreshes the aura; DoOnceAttack disarms it again for the
// same weapon.
void PlayerControl::MakeHeadShot() {
    if (IsDead()) return;
    if (_weaponId == 13) IsTriggerEffect13 = true;
    if (_weaponId == 14) IsTriggerSpecialEffect = true;
    ShowHeadShotEffect();
}

void PlayerControl::DoOnceAttack() {
    if (IsDead()) return;
    if (_weaponId == 13) IsTriggerEffect13 = false;
    if (_weaponId == 14) IsTriggerSpecialEffect = false;
}

void PlayerControl::ShowHeadShotEffect() { ShowHeadShotEffect(StartViewHeadShot2::CurrentCount()); }

void PlayerControl::ShowHeadShotEffect(int headShotCount) {
    // A count below 2 changes nothing here; HideHeadShotEffect is what takes a shown aura away.
    if (headShotCount < 2) return;
    const bool big = headShotCount >= 4;
    // Each aura is created on first need and then reused. A count of 3 shows the small one and a
    // count of 4 swaps it for the big one, so the two don't overlap.
    eng::Ref<eng::Object>& shown = big ? _headShotEffectObj2 : _headShotEffectObj1;
    eng::Ref<eng::Object>& hidden = big ? _headShotEffectObj1 : _headShotEffectObj2;
    if (hidden) hidden->SetActive(false);
    if (!shown) shown = EffectManager::Instance().CreateHeadShotEffect(GetObject(), big);
    if (shown) shown->SetActive(true);
}

void PlayerControl::HideHeadShotEffect() {
    if (_headShotEffectObj1) _headShotEffectObj1->SetActive(false);
    if (_headShotEffectObj2) _headShotEffectObj2->SetActive(false);
}

bool PlayerControl::IsHasProtectiveCover() const {
    if (!_protectiveCover || _protectiveCover->IsDestroyed()) return false;
    auto* cover = _protectiveCover->GetComponent<WeaponEffect8ProtectiveCover>();
    // A cover that is already ending no longer protects, while one without the component counts as
    // long as it exists.
    return !cover || !cover->IsEnding();
}

void PlayerControl::CreateProtectiveCover() {
    if (_protectiveCover) GetScene().Destroy(_protectiveCover.Get());  // a new cover replaces the old
    _protectiveCover.Reset();
    // The old cover is gone by now, so without a template the player ends up with none.
    if (!EffectPrefabObj) return;
    eng::Object* cover = GetScene().Instantiate(*EffectPrefabObj, GetObject());
    cover->SetLocalScale({1.3f, 1.3f, 1.3f});
    cover->SetLocalPosition({-5, 118, 0});
    _protectiveCover = cover;
}

void PlayerControl::DestroyProtectiveCover() {
    // A cover that is already ending is left to finish and only the reference is dropped.
    if (IsHasProtectiveCover()) {
        if (auto* cover = _protectiveCover->GetComponent<WeaponEffect8ProtectiveCover>())
            cover->DestroyThis(true);
        else
            GetScene().Destroy(_protectiveCover.Get());
    }
    _protectiveCover.Reset();
}

// Empty, so a hit reported to this component has no effect here; HitShield calls the HitAction of
// CasterRole instead.
void PlayerControl::HitAction() {}

void PlayerControl::RoleDeadAction() {
    HideHeadShotEffect();
    RoleControlBase::RoleDeadAction();
}

void PlayerControl::BuffChange(bool isStart) {
    // The flag reaches further than the animator: it halves the drag's reach, halves the thrown
    // force and doubles the wait between throws.
    _isSpeedDown = isStart;
    if (_anim) _anim->SetSpeed(isStart ? 0.5f : 1);
}
