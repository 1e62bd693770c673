#pragma once
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "game/core/Singleton.h"

namespace eng {
class Object;
struct Template;
}  // namespace eng
class RoleBase;

// Makes every projectile of the game, the player's and the enemies', keeps those alive so a
// round can clear them, holds the gravity scales the aiming code predicts with, and makes
// the explosions and the blood.
class WeaponManager : public Tarn::Singleton<WeaponManager> {
public:
    // Read from the templates' rigid bodies at load time.
    float SpearGravityScale = 1;
    float ArrowGravityScale = 1;
    float FireballGravityScale = 1;
    float GrenadeGravityScale = 1;
    float HeadMageGravityScale = 1;
    bool IsShowBlood = true;

    // A player's projectile struck a living body: the body, and whether in the head.
    eng::Signal<RoleBase*, bool> PlayerHit;

    void Init(eng::Object* parentTrans);

    // Each is made under the parent at the launch point's world position and rotation.
    eng::Object* CreateSpear(eng::Object* t, float force, bool isPlayer, RoleBase* role, int weaponId);
    eng::Object* CreateArrow(eng::Object* t, float force, bool isPlayer, RoleBase* role);
    eng::Object* CreateFireball(eng::Object* t, float force, bool isPlayer, RoleBase* role);
    eng::Object* CreateIceball(eng::Object* t, float force, bool isPlayer, RoleBase* role);
    eng::Object* CreateGrenade(eng::Object* t, float force, bool isPlayer, RoleBase* role);
    eng::Object* CreateHeadlessSpear(eng::Object* t, float force, bool isPlayer, RoleBase* role);
    eng::Object* CreateGunBullet(eng::Object* t, float force, bool isPlayer, RoleBase* role);
    eng::Object* CreateMarksmanArrow(eng::Object* t, float force, bool isPlayer, RoleBase* role);
    eng::Object* CreateHeadMage(eng::Vec3 position, float force, bool isPlayer, RoleBase* role);
    eng::Object* CreateBubble(eng::Vec3 position, float scale, RoleBase* role, RoleBase* targetRole);
    eng::Object* CreateParaboySpear(eng::Object* t, float force, bool isPlayer, RoleBase* role);
    eng::Object* CreateAxemanSpear(eng::Object* t, float force, bool isPlayer, RoleBase* role);
    eng::Object* CreateFishermanSpear(eng::Object* t, float force, bool isPlayer, RoleBase* role);

    eng::Object* CreateFireballExplosion(eng::Vec3 pos, bool isScale);
    eng::Object* CreateIceballExplosion(eng::Vec3 pos, bool isScale);

    // Blood only when the player has it switched on; green where red is not shown.
    eng::Object* CreateBlood(eng::Vec3 position, eng::Vec3 direction);
    eng::Object* CreateBloodHead(eng::Object* parent, eng::Vec3 position, float rotate);
    eng::Object* CreateBloodHeadBroken(eng::Object* parent);

    // At most three spears stay stuck in a boss: the fourth removes the oldest.
    void AddBossHitWeapon(eng::Object* obj);
    void ClearHitBossWeaponList() { _hitBossWeaponList.clear(); }
    // Removes every projectile still alive.
    void Reset();

    const std::vector<eng::Ref<eng::Object>>& WeaponList() const { return _weaponList; }
    const std::vector<eng::Ref<eng::Object>>& HitBossWeaponList() const { return _hitBossWeaponList; }

private:
    eng::Object* Spawn(const eng::Template* tmpl, eng::Object* t, const char* name, bool copyScale);
    eng::Object* CreateEnemySpear(const eng::Template* tmpl, const char* name, eng::Object* t, float force,
                                  bool isPlayer, RoleBase* role);
    eng::Object* Explosion(const eng::Template* tmpl, eng::Vec3 pos, bool isScale);
    void Remember(eng::Object* obj);
    void TintBlood(eng::Object* blood) const;
    void LandOnGround(eng::Object* blood) const;

    eng::Ref<eng::Object> _parentTrans;
    std::vector<eng::Ref<eng::Object>> _weaponList;
    std::vector<eng::Ref<eng::Object>> _hitBossWeaponList;

    const eng::Template* _spearEnemy = nullptr;
    const eng::Template* _arrow = nullptr;
    const eng::Template* _fireball = nullptr;
    const eng::Template* _iceball = nullptr;
    const eng::Template* _grenade = nullptr;
    const eng::Template* _spearHeadless = nullptr;
    const eng::Template* _gunBullet = nullptr;
    const eng::Template* _marksmanArrow = nullptr;
    const eng::Template* _headMage = nullptr;
    const eng::Template* _bubble = nullptr;
    const eng::Template* _spearParaboy = nullptr;
    const eng::Template* _spearAxeman = nullptr;
    const eng::Template* _spearFisherman = nullptr;
    const eng::Template* _fireballExplosion = nullptr;
    const eng::Template* _iceballExplosion = nullptr;
    const eng::Template* _bloodSpear = nullptr;
    const eng::Template* _bloodHead = nullptr;
    const eng::Template* _bloodHeadBroken = nullptr;
};
