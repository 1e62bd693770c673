#include "game/enemies/TombMageControl.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/scene/Scene.h"
#include "game/battle/EnemyManager.h"
#include "game/enemies/TombMageRole.h"
#include "game/enemies/TombProtect.h"

ENG_COMPONENT(TombMageControl)

namespace {

// Where a stone stands, in the ally's frame: the allies face left through their mirror, so
// this is in front of them, toward the player, with its heap of earth level with their stand.
const eng::Vec3 kTombPos{273, -40, 0};

// Standing without a stone, or behind one that crumbled. A stone is made a direct child of
// its ally, so only the ally's own children are looked at: this runs every frame while resting.
bool NeedsTomb(const RoleBase& role) {
    for (const auto& child : role.GetObject()->Children()) {
        const TombProtect* tomb = child->GetComponent<TombProtect>();
        if (tomb && !tomb->IsDestroy) return false;
    }
    return true;
}

}  // namespace

void TombMageControl::Describe(eng::Fields<TombMageControl>& f) {
    f.Inherit<RoleControlBase>()
        .Field("PrefabTombProtect", &TombMageControl::PrefabTombProtect)
        .Field("Role", &TombMageControl::Role)
        .Message("DelayStart", &TombMageControl::DelayStart)
        .Message("AttackAnimEnd", &TombMageControl::AttackAnimEnd);
}

void TombMageControl::Awake() {
    RoleControlBase::Awake();
    if (!Role) Role = GetComponent<TombMageRole>();
}

void TombMageControl::Start() { Invoke("DelayStart", 1.0f); }

void TombMageControl::DelayStart() { _isCanAttack = true; }

void TombMageControl::SetIdle(int idle) {
    eng::Animator* anim = Anim();
    if (anim && anim->HasParameter("idle")) anim->SetInteger("idle", idle);
}

void TombMageControl::Update() {
    if (!_isCanAttack || _isAttacking || _isPrepareAttack) return;
    if (!Role || Role->IsDead || _isStunned || _isPlaySuccessAction) return;
    if (FindAnglePowerAndAttack()) {
        SetIdle(0);
        _status = 0;
        _isPrepareAttack = true;
        if (eng::Animator* anim = Anim()) {
            anim->SetTrigger("attack");
        } else {
            DoCreate();
            AttackAnimEnd();
        }
    } else if (_status != 1) {
        SetIdle(1);
        _status = 1;
    }
}

RoleBase* TombMageControl::FindAnglePowerAndAttack() {
    for (const auto& role : EnemyManager::Instance().RoleList())
        if (role && !role->IsDead && role.Get() != Role.Get() && NeedsTomb(*role)) return role.Get();
    return nullptr;
}

void TombMageControl::DoCreate() {
    RoleBase* ally = _status == 0 ? FindAnglePowerAndAttack() : nullptr;
    if (ally && PrefabTombProtect) {
        eng::Object* tomb = GetScene().Instantiate(*PrefabTombProtect, ally->GetObject());
        tomb->SetLocalPosition(kTombPos);
        if (auto* protect = tomb->GetComponent<TombProtect>()) {
            protect->Init(ally);
            _tombList.emplace_back(protect);
        }
        _isAttacking = true;
    }
    _isPrepareAttack = false;
}

void TombMageControl::AttackAnimEnd() { _isAttacking = false; }

void TombMageControl::HitAction() {
    RoleControlBase::HitAction();
    _isCanAttack = true;
    _isAttacking = false;
    _isPrepareAttack = false;
}

void TombMageControl::RoleDeadAction() {
    for (auto& tomb : _tombList)
        if (tomb && !tomb->IsDestroy) tomb->DestroyThis();
    _tombList.clear();
    RoleControlBase::RoleDeadAction();
}
