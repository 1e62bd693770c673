#pragma once
#include <string_view>
#include <vector>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/FaceEnum.h"

class RoleControlBase;

// A combatant's body: hit points, the jointed parts (rigid while alive, a ragdoll once dead),
// the faces and the held weapon. Weapons damage it through Hit; its behaviour hears back
// through HitAction and RoleDeadAction.
class RoleBase : public eng::Component {
public:
    // Damage multipliers by hit part: x "Head...", y "Body...", z any other part.
    eng::Vec3 HurtRatio{4, 2, 1};
    eng::Ref<eng::Object> WeaponTrans;
    eng::Ref<eng::Object> FloorObj;
    eng::Ref<eng::Object> AppleObj;
    eng::Ref<eng::Object> ApplePosTrans1;
    eng::Ref<eng::Object> ApplePosTrans2;
    // Joint 0 is the head's; joints 1 to 4 hold parts that cannot be hit while alive.
    std::vector<eng::Ref<eng::HingeJoint2D>> HingeJoint2DArray;
    // Part 0 shows the numbers, part 1 the soul and the neck, part 3 holds the weapon,
    // part 5 the bow (archers).
    std::vector<eng::Ref<eng::RigidBody2D>> Rigidbody2DArray;
    std::vector<eng::Ref<eng::SpriteRenderer>> FaceSrArray;
    ::EnemyType EnemyType = ::EnemyType::Archer;
    bool IsBoss = false;
    bool IsDead = false;
    bool IsPlayer = false;
    float MinEulerAngle = 0;
    float MaxEulerAngle = 0;

    // In slot order.
    virtual bool IsFullHp() const;
    virtual bool IsBelowHalfHp() const;

protected:
    virtual void OnStart();

public:
    virtual void RecoverHp(int hp);
    virtual void Recover(int hp);
    virtual void SetStatus(bool isDead);
    virtual void SetHingeJoint2DDisable(eng::HingeJoint2D* hj2d);

protected:
    virtual void ReleaseWeapon();

public:
    virtual void HitByFireBall(eng::Vec3 pos, float force);
    virtual void HitByLightningEffect(eng::Vec3 pos, float force);
    virtual void SetUpperBodyAngle(float angle) = 0;
    virtual void Attack(bool isPlayer, float force) = 0;
    virtual bool Hit(int damage, bool IsPlayer, bool isPlayHitAction, bool isSmallShake, bool isShake);
    virtual void HitAction();
    virtual void ChangeFace(FaceEnum face);

    void SetHp(int hp);
    void ShowSoul();

    int Hp() const { return _hp; }
    int MaxHp() const { return _maxHp; }
    // The multiplier of the part a weapon struck, by the part's object name.
    float HurtRatioOf(std::string_view partName) const;
    // What a blow of baseDamage takes from that part.
    int DamageOn(std::string_view partName, int baseDamage) const;
    eng::RigidBody2D* Part(int index) const;

    void Awake() override;
    void Start() override;
    static void Describe(eng::Fields<RoleBase>& f);

protected:
    // Every body class starts in its living state with 100 hit points.
    void InitBody();
    RoleControlBase* Control() const;
    // Lets go of obj with the velocity of part partIndex and removes it 6 s later.
    void Drop(eng::Object* obj, int partIndex);
    // Drops what `held` names, if anything, and forgets it.
    void DropHeld(eng::Ref<eng::Object>& held, int partIndex);
    void ReparentToPart(eng::Object* obj, int partIndex);
    // Aims obj: its local rotation about z, as asked or kept within the angle limits.
    void Turn(eng::Object* obj, float angle);
    void TurnClamped(eng::Object* obj, float angle);
    void PushPartsFrom(eng::Vec3 pos, float force);
    void LetOverlappingPartsPass();
    void ShowHpGain(int gain);

    int _maxHp = 100;
    int _hp = 100;
};
