#pragma once
#include <vector>

#include "engine/scene/Fields.h"
#include "game/battle/PlayerAim.h"
#include "game/enemies/RoleControlBase.h"

namespace eng {
class Animator;
class LineRenderer;
struct Template;
}  // namespace eng
class CasterRole;
class LineControl;

// The player's behaviour: a drag aims (angle and force, with the flight previewed as dots), the
// release throws, and a tap on a marked target throws at the least force. It also keeps the
// player's 300 hit points, the head-shot bonuses of weapons 13 and 14, the streak auras and
// the protective cover given on a revive.
class PlayerControl : public RoleControlBase {
public:
    eng::Ref<::CasterRole> CasterRole;
    const eng::Template* EffectPrefabObj = nullptr;  // the cover
    bool IsTriggerEffect13 = false;
    bool IsTriggerSpecialEffect = false;

    void SetEquipment(int weaponId, int helmetId, int shieldId);
    void SetWeapon(int id);
    void SetHelmet(int id);
    void SetShield(int id);
    int WeaponId() const { return _weaponId; }
    int HelmetId() const { return _helmetId; }

    bool IsFullHp() const;
    bool IsDead() const;
    bool IsGoldHelmet() const { return _helmetId == 4; }

    // A worn shield that still protects.
    bool IsHasShield() const;
    // A melee blow lands on the shield: it takes the hit and the player flinches.
    void HitShield();

    bool IsHasProtectiveCover() const;
    void CreateProtectiveCover();
    void DestroyProtectiveCover();

    void MakeHeadShot();
    void DoOnceAttack();
    // The streak aura: the small one from 2 head shots in a row, the big one from 4.
    void ShowHeadShotEffect();
    void ShowHeadShotEffect(int headShotCount);
    void HideHeadShotEffect();

    // Called by name by the throw animation's closing event.
    void CastAnimPlayEnd();

    void HitAction() override;
    void RoleDeadAction() override;
    void BuffChange(bool isStart) override;

    // What the current press aims, for the HUD, tests and dumps.
    const PlayerAim& Aim() const { return _aim; }
    bool IsPlayCastAnim() const { return _isPlayCastAnim; }

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(eng::Fields<PlayerControl>& f);

private:
    void KeepRagdollOnScreen();
    void OnPress(eng::Vec2 local);
    void OnHold(eng::Vec2 local);
    void OnRelease(eng::Vec3 world);
    bool TapAttack(eng::Vec3 world);
    void DrawTrailLine();
    void HideAimLines();
    void DelayCanAttack();
    void SetAnimInt(const char* name, int value);

    PlayerAim _aim;
    eng::Ref<eng::LineRenderer> _pathLineRenderer;
    eng::Ref<LineControl> _lineContrl;
    std::vector<eng::Vec3> _trailPoints;  // the preview's path, kept from frame to frame
    eng::Ref<eng::Animator> _anim;
    eng::Ref<eng::Object> _protectiveCover;
    eng::Ref<eng::Object> _headShotEffectObj1;
    eng::Ref<eng::Object> _headShotEffectObj2;
    bool _isStartShoot = false;
    bool _isPlayCastAnim = false;
    bool _isSpeedDown = false;
    int _weaponId = 1;
    int _helmetId = 0;
};
