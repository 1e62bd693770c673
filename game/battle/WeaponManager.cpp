/*
 * Builds projectiles, explosions and blood from templates. Init looks these up by name, the
 * player's spear excepted, so it has to run before the Create calls. A projectile is instantiated
 * under the shared parent, named, recorded in _weaponList and then started through its own
 * component's Init; Reset walks that list to clear the field. Explosions and blood stay out of the
 * list: explosions and spear blood are destroyed on a timer, while head blood hangs on the parent
 * it is given. A Create call returns null when its template, launch object or scene is absent.
 */
#include "game/battle/WeaponManager.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/battle/WeaponSpear.h"
#include "game/core/ArchiveManager.h"
#include "game/core/GameEnv.h"
#include "game/core/GameManager.h"
#include "game/enemies/WeaponArrow.h"
#include "game/enemies/WeaponBubble.h"
#include "game/enemies/WeaponFireBall.h"
#include "game/enemies/WeaponGrenade.h"
#include "game/enemies/WeaponGunBullet.h"
#include "game/enemies/WeaponHeadMage.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/equipment/EquipmentResManager.h"

namespace {

// Shared by the plain enemy spear and the variants made through CreateEnemySpear; a player's spear
// takes its damage from the equipment data instead.
constexpr int kEnemySpearDamage = 51;
constexpr float kRadToDeg = 57.29577951f;
constexpr eng::Color kGreenBlood = eng::Color::FromBytes(0x4f, 0xb8, 0x3a);

// Logs and returns null when the template is unknown or ArchiveManager has no instance yet. Init
// stores that null, and the matching Create call then returns null too.
const eng::Template* Fetch(const char* name) {
    const eng::Template* tmpl = ArchiveManager::Instance ? ArchiveManager::Instance->GetTemplate(name) : nullptr;
    if (!tmpl) spdlog::error("武器模板不存在：{}", name);
    return tmpl;
}

// The gravity scale written on a template's root body, for flight predictions.
float GravityScaleOf(const eng::Template* tmpl) {
    // Falls back to 1, the default of the header's scale fields, for a missing template or a root
    // without a GravityScale.
    if (!tmpl) return 1;
    // Only the root's own components are searched; a rigid body on a child object is not
    // considered.
    for (const auto& c : tmpl->root.components)
        if (c.type == "RigidBody2D" && c.fields.contains("GravityScale")) return c.fields["GravityScale"].get<float>();
    return 1;
}

// Starts the launched weapon's flight; the object is handed back for the caller to return.
template <class T, class... Args>
eng::Object* InitOn(eng::Object* obj, Args&&... args) {
    // A null from Spawn passes straight through, so the Create methods can chain the two calls
    // without a check of their own.
    if (!obj) return nullptr;
    // Without the expected component the object is still returned: it exists and Reset will clear
    // it, only its flight was never started.
    if (T* weapon = obj->GetComponent<T>())
        weapon->Init(std::forward<Args>(args)...);
    else
        spdlog::error("{} 上没有发射组件", obj->Name());
    return obj;
}

}  // namespace

void WeaponManager::Init(eng::Object* parentTrans) {
    _parentTrans = parentTrans;
    // Only the handles are dropped here. Projectiles still alive are not destroyed, so Reset has
    // to come first if they should go.
    _weaponList.clear();
    _hitBossWeaponList.clear();
    _spearEnemy = Fetch("SpearEnemy");
    _arrow = Fetch("Arrow");
    _fireball = Fetch("FireballMissile");
    _iceball = Fetch("IceballMissile");
    _grenade = Fetch("Grenade");
    _spearHeadless = Fetch("SpearHeadless");
    _gunBullet = Fetch("GunBullet");
    _marksmanArrow = Fetch("MarksmanArrow");
    _headMage = Fetch("HeadMage");
    _bubble = Fetch("WeaponBubble");
    _spearParaboy = Fetch("SpearParaboy");
    _spearAxeman = Fetch("SpearAxeman");
    _spearFisherman = Fetch("SpearFisherman");
    _fireballExplosion = Fetch("FireballExplosion");
    _iceballExplosion = Fetch("IceballExplosion");
    _bloodSpear = Fetch("BloodSpear");
    _bloodHead = Fetch("BloodHead");
    _bloodHeadBroken = Fetch("BloodHeadBroken");
    // Predictions have to use the gravity the spawned bodies will really have, so these follow the
    // Fetch calls above.
    SpearGravityScale = GravityScaleOf(_spearEnemy);
    ArrowGravityScale = GravityScaleOf(_arrow);
    FireballGravityScale = GravityScaleOf(_fireball);
    GrenadeGravityScale = GravityScaleOf(_grenade);
    HeadMageGravityScale = GravityScaleOf(_headMage);
    // Blood is on when nothing is stored; a stored value other than 1 turns it off.
    IsShowBlood = GameEnv::GetInt("EnemyHitIsShowBlood", 1) == 1;
}

void WeaponManager::Remember(eng::Object* obj) {
    // Projectiles that ended on their own leave empty handles: drop them as new ones come.
    std::erase_if(_weaponList, [](const eng::Ref<eng::Object>& r) { return !r; });
    _weaponList.emplace_back(obj);
}

// The launch object gives position and rotation. With copyScale its world scale also becomes the
// local scale under the parent; otherwise the template keeps its own size.
eng::Object* WeaponManager::Spawn(const eng::Template* tmpl, eng::Object* t, const char* name, bool copyScale) {
    eng::Scene* scene = eng::Scene::Current();
    if (!tmpl || !t || !scene) return nullptr;
    eng::Object* obj = scene->Instantiate(*tmpl, t->Position(), _parentTrans.Get());
    obj->SetRotation(t->Rotation());
    if (copyScale) obj->SetLocalScale(t->LossyScale());
    obj->SetName(name);
    Remember(obj);
    return obj;
}

// weaponId counts only for the player, where it picks both template and damage. For an enemy it is
// ignored: the spear is _spearEnemy with 51 damage.
eng::Object* WeaponManager::CreateSpear(eng::Object* t, float force, bool isPlayer, RoleBase* role, int weaponId) {
    const eng::Template* tmpl = isPlayer ? EquipmentResManager::Instance().GetWeapon(weaponId) : _spearEnemy;
    const int damage =
        isPlayer ? EquipmentDataManager::Instance().GetOneWeaponDamage(weaponId, -1) : kEnemySpearDamage;
    return InitOn<WeaponSpear>(Spawn(tmpl, t, "spear", true), force, isPlayer, role, damage);
}

eng::Object* WeaponManager::CreateEnemySpear(const eng::Template* tmpl, const char* name, eng::Object* t,
                                             float force, bool isPlayer, RoleBase* role) {
    return InitOn<WeaponSpear>(Spawn(tmpl, t, name, true), force, isPlayer, role, kEnemySpearDamage);
}

eng::Object* WeaponManager::CreateArrow(eng::Object* t, float force, bool isPlayer, RoleBase* role) {
    return InitOn<WeaponArrow>(Spawn(_arrow, t, "arrow", true), force, isPlayer, role);
}

eng::Object* WeaponManager::CreateFireball(eng::Object* t, float force, bool isPlayer, RoleBase* role) {
    return InitOn<WeaponFireBall>(Spawn(_fireball, t, "fireball", false), force, isPlayer, role);
}

eng::Object* WeaponManager::CreateIceball(eng::Object* t, float force, bool isPlayer, RoleBase* role) {
    // An iceball runs on the fireball's component; only its template and name differ.
    return InitOn<WeaponFireBall>(Spawn(_iceball, t, "iceball", false), force, isPlayer, role);
}

eng::Object* WeaponManager::CreateGrenade(eng::Object* t, float force, bool isPlayer, RoleBase* role) {
    return InitOn<WeaponGrenade>(Spawn(_grenade, t, "grenade", true), force, isPlayer, role);
}

eng::Object* WeaponManager::CreateHeadlessSpear(eng::Object* t, float force, bool isPlayer, RoleBase* role) {
    return CreateEnemySpear(_spearHeadless, "headlessspear", t, force, isPlayer, role);
}

eng::Object* WeaponManager::CreateGunBullet(eng::Object* t, float force, bool isPlayer, RoleBase* role) {
    return InitOn<WeaponGunBullet>(Spawn(_gunBullet, t, "gunbullet", true), force, isPlayer, role);
}

eng::Object* WeaponManager::CreateMarksmanArrow(eng::Object* t, float force, bool isPlayer, RoleBase* role) {
    // Despite its name this one starts through WeaponGunBullet, not WeaponArrow, so changes to the
    // bullet's flight reach it as well.
    return InitOn<WeaponGunBullet>(Spawn(_marksmanArrow, t, "marksmanarrow", true), force, isPlayer, role);
}

// Takes a bare position instead of a launch object, so it bypasses Spawn: rotation and scale stay
// as the template has them, and it must call Remember itself for Reset to find it.
eng::Object* WeaponManager::CreateHeadMage(eng::Vec3 position, float force, bool isPlayer, RoleBase* role) {
    eng::Scene* scene = eng::Scene::Current();
    if (!_headMage || !scene) return nullptr;
    eng::Object* obj = scene->Instantiate(*_headMage, position, _parentTrans.Get());
    obj->SetName("headmage");
    Remember(obj);
    InitOn<WeaponHeadMage>(obj, force, isPlayer, role);
    return obj;
}

eng::Object* WeaponManager::CreateBubble(eng::Vec3 position, float scale, RoleBase* role, RoleBase* targetRole) {
    eng::Scene* scene = eng::Scene::Current();
    if (!_bubble || !scene) return nullptr;
    eng::Object* obj = scene->Instantiate(*_bubble, position, _parentTrans.Get());
    // One factor on all axes replaces the template's scale rather than multiplying it.
    obj->SetLocalScale({scale, scale, scale});
    obj->SetName("bubble");
    Remember(obj);
    InitOn<WeaponBubble>(obj, role, targetRole);
    return obj;
}

eng::Object* WeaponManager::CreateParaboySpear(eng::Object* t, float force, bool isPlayer, RoleBase* role) {
    return CreateEnemySpear(_spearParaboy, "paraboyspear", t, force, isPlayer, role);
}

eng::Object* WeaponManager::CreateAxemanSpear(eng::Object* t, float force, bool isPlayer, RoleBase* role) {
    return CreateEnemySpear(_spearAxeman, "axemanspear", t, force, isPlayer, role);
}

eng::Object* WeaponManager::CreateFishermanSpear(eng::Object* t, float force, bool isPlayer, RoleBase* role) {
    return CreateEnemySpear(_spearFisherman, "fishermanspear", t, force, isPlayer, role);
}

// Made without the weapon parent and not remembered, so Reset leaves a running explosion alone;
// the timer removes it after 1.5 seconds.
eng::Object* WeaponManager::Explosion(const eng::Template* tmpl, eng::Vec3 pos, bool isScale) {
    eng::Scene* scene = eng::Scene::Current();
    if (!tmpl || !scene) return nullptr;
    eng::Object* obj = scene->Instantiate(*tmpl, pos);
    // Doubles whatever size the template has: a scale of 0.5 becomes 1, not 2.
    if (isScale) obj->SetLocalScale(obj->LocalScale() * 2);
    scene->Destroy(obj, 1.5f);
    return obj;
}

eng::Object* WeaponManager::CreateFireballExplosion(eng::Vec3 pos, bool isScale) {
    return Explosion(_fireballExplosion, pos, isScale);
}

eng::Object* WeaponManager::CreateIceballExplosion(eng::Vec3 pos, bool isScale) {
    return Explosion(_iceballExplosion, pos, isScale);
}

void WeaponManager::TintBlood(eng::Object* blood) const {
    // Without a GameManager, or with IsChina off, the particles keep the template's own colour.
    if (!GameManager::Instance || !GameManager::Instance->IsChina) return;
    for (auto* particles : blood->GetComponentsInChildren<eng::ParticleSystem>(true))
        particles->SetStartColor(kGreenBlood);
}

// Drops come down on the lowest floor under the wound, the ground, rather than sinking into it;
// a stand's own small floor would leave the drops that fly past its edge hanging in the air.
void WeaponManager::LandOnGround(eng::Object* blood) const {
    eng::PhysicsWorld& physics = blood->GetScene().Get<eng::PhysicsWorld>();
    // The search starts at the object's present position, so callers must place the blood before
    // calling this.
    eng::Vec2 from = blood->Position().XY();
    bool found = false;
    float ground = 0;
    // The last Floor met wins, which is the lowest as the rays go down. With floors at y 100 and
    // -300, ground is first 100 and ends at -300. Sixteen hits at most bound the loop, and other
    // colliders in between use up turns as well.
    for (int i = 0; i < 16; ++i) {  // ray after ray, each starting just under what the last one met
        const eng::RaycastHit2D hit = physics.Raycast(from, {0, -1}, 5000);
        if (!hit) break;
        if (hit.Collider->CompareTag("Floor")) {
            ground = hit.Point.y;
            found = true;
        }
        // Steps 0.5 below the hit, from 100 to 99.5 for example, so that the next ray does not
        // meet the same surface again.
        from = {from.x, hit.Point.y - 0.5f};
    }
    // With no Floor below, the particles keep the floor setting they came with.
    if (!found) return;
    for (auto* particles : blood->GetComponentsInChildren<eng::ParticleSystem>(true)) particles->SetFloor(ground);
}

eng::Object* WeaponManager::CreateBlood(eng::Vec3 position, eng::Vec3 direction) {
    eng::Scene* scene = eng::Scene::Current();
    if (!IsShowBlood || !_bloodSpear || !scene) return nullptr;
    eng::Object* obj = scene->Instantiate(*_bloodSpear, position);
    // Turns the spray about z to face the direction: (0, 1) gives 90 degrees, (-1, 0) gives 180.
    obj->SetEulerAngles({0, 0, std::atan2(direction.y, direction.x) * kRadToDeg});
    TintBlood(obj);
    LandOnGround(obj);
    scene->Destroy(obj, 1.2f);
    return obj;
}

// Attached to the parent and given no timer, unlike CreateBlood, so it stays on that object after
// the hit.
eng::Object* WeaponManager::CreateBloodHead(eng::Object* parent, eng::Vec3 position, float rotate) {
    if (!IsShowBlood || !_bloodHead || !parent) return nullptr;
    eng::Object* obj = parent->GetScene().Instantiate(*_bloodHead, position, parent);
    // The spear's angle is mirrored: one flying at 30 degrees gives 150 here.
    obj->SetEulerAngles({180 - rotate, 90, -90});
    obj->SetName("BloodHead");
    TintBlood(obj);
    LandOnGround(obj);
    return obj;
}

eng::Object* WeaponManager::CreateBloodHeadBroken(eng::Object* parent) {
    if (!IsShowBlood || !_bloodHeadBroken || !parent) return nullptr;
    eng::Object* obj = parent->GetScene().Instantiate(*_bloodHeadBroken, parent);
    // The offset is in the parent's space and must be set before LandOnGround, which casts from
    // the resulting world position.
    obj->SetLocalPosition({0, 131, 0});
    obj->SetLocalEulerAngles({-90, 90, -90});
    TintBlood(obj);
    LandOnGround(obj);
    return obj;
}

void WeaponManager::AddBossHitWeapon(eng::Object* obj) {
    // New entries go to the back, so the front is the oldest. A fourth spear finds size 3, the
    // front one is destroyed and the list is back at three. If the oldest has already gone, only
    // its empty handle is removed, yet it still counted towards the three.
    if (_hitBossWeaponList.size() >= 3) {
        if (eng::Object* oldest = _hitBossWeaponList.front().Get()) oldest->GetScene().Destroy(oldest);
        _hitBossWeaponList.erase(_hitBossWeaponList.begin());
    }
    _hitBossWeaponList.emplace_back(obj);
}

void WeaponManager::Reset() {
    // Projectiles that ended by themselves have left empty handles, which are skipped.
    for (auto& weapon : _weaponList)
        if (eng::Object* obj = weapon.Get()) obj->GetScene().Destroy(obj);
    _weaponList.clear();
}
