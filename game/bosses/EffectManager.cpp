/*
 * Builds the battle's effect objects from templates looked up by name. Init fills _templates from
 * ArchiveManager; the Create methods then go through At for a world position or Under for a
 * parent, and both get the template from Find and schedule the destruction. Some creators also
 * play a sound or shift the new object. The result is null when the template, scene or parent is
 * missing, so callers must check it.
 */
#include "game/bosses/EffectManager.h"

#include <spdlog/spdlog.h>

#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/bosses/GoldLevelEffect.h"
#include "game/core/ArchiveManager.h"

namespace {

// A name used by a creator must be listed here, or Find logs an error and the effect is not made.
constexpr const char* kNames[] = {"Recover",        "HitSpark",        "Flicker",          "FlickerAppear",
                                  "HitFloor",       "HitApple",        "GoldLevelEffect",  "EnemyDeadSoul",
                                  "EnemyStunned",   "HeadShotEffect1", "HeadShotEffect2",  "EnemyAngryEffect",
                                  "SpeedDownEffect"};

constexpr float kEffectLife = 2;
// A negative lifetime makes At and Under skip the timed Destroy.
constexpr float kKept = -1;

void PlayAudio(AudioPlayType type) {
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(type);
}

}  // namespace

// Has to run after the template archive has loaded: GetTemplate returns null before that, and the
// null stays in the map until Init runs again.
void EffectManager::Init() {
    _templates.clear();
    for (const char* name : kNames)
        _templates[name] = ArchiveManager::Instance ? ArchiveManager::Instance->GetTemplate(name) : nullptr;
}

// An unlisted name and a listed one whose template was null end the same way, with a logged error
// and a null result.
const eng::Template* EffectManager::Find(const std::string& name) const {
    auto it = _templates.find(name);
    const eng::Template* tmpl = it == _templates.end() ? nullptr : it->second;
    if (!tmpl) spdlog::error("特效模板不存在：{}", name);
    return tmpl;
}

eng::Object* EffectManager::At(const std::string& name, eng::Vec3 pos, float lifetime) {
    const eng::Template* tmpl = Find(name);
    // There is no parent to ask for a scene here, so the current one is used, whereas Under takes
    // its parent's.
    eng::Scene* scene = eng::Scene::Current();
    if (!tmpl || !scene) return nullptr;
    eng::Object* obj = scene->Instantiate(*tmpl, pos);
    if (lifetime >= 0) scene->Destroy(obj, lifetime);
    return obj;
}

eng::Object* EffectManager::Under(const std::string& name, eng::Object* parent, float lifetime) {
    const eng::Template* tmpl = Find(name);
    if (!tmpl || !parent) return nullptr;
    eng::Scene& scene = parent->GetScene();
    eng::Object* obj = scene.Instantiate(*tmpl, parent);
    if (lifetime >= 0) scene.Destroy(obj, lifetime);
    return obj;
}

eng::Object* EffectManager::CreateRecover(eng::Object* trans) { return Under("Recover", trans, kEffectLife); }

eng::Object* EffectManager::CreateHitSpark(eng::Vec3 pos) {
    // Asked for before At looks up the template, so the sound plays even when no effect object can
    // be made.
    PlayAudio(AudioPlayType::WeaponHitWeapon);
    return At("HitSpark", pos, kEffectLife);
}

eng::Object* EffectManager::CreateFlicker(eng::Vec3 pos) { return At("Flicker", pos, kEffectLife); }
eng::Object* EffectManager::CreateFlickerAppear(eng::Vec3 pos) { return At("FlickerAppear", pos, kEffectLife); }

eng::Object* EffectManager::CreateHitFloor(eng::Vec3 pos) {
    PlayAudio(AudioPlayType::WeaponHitFloor);
    return At("HitFloor", pos, kEffectLife);
}

eng::Object* EffectManager::CreateHitApple(eng::Vec3 pos) { return At("HitApple", pos, kEffectLife); }

eng::Object* EffectManager::CreateGoldLevelEffect(eng::Vec3 pos, int count) {
    // The coins are children of this object and go when it does, so this lifetime must cover the
    // slowest coin's flight.
    eng::Object* obj = At("GoldLevelEffect", pos, 1.2f);
    if (!obj) return nullptr;
    obj->SetPosition({0, 0, 0});  // the coins are placed in the world themselves
    // Init comes after the move because it hangs the coins under this object; moving the parent
    // later would carry them along.
    if (auto* shower = obj->GetComponent<GoldLevelEffect>()) shower->Init(pos, count);
    return obj;
}

eng::Object* EffectManager::CreateEnemyDeadSoul(eng::Vec3 pos) { return At("EnemyDeadSoul", pos, kEffectLife); }

eng::Object* EffectManager::CreateEnemyStunned(eng::Object* parent) {
    eng::Object* obj = Under("EnemyStunned", parent, kEffectLife);
    // An offset from the parent's origin, set after creation because Under itself takes no
    // position.
    if (obj) obj->SetLocalPosition({0, 130, 0});
    return obj;
}

eng::Object* EffectManager::CreateHeadShotEffect(eng::Object* parent, bool isBig) {
    return Under(isBig ? "HeadShotEffect2" : "HeadShotEffect1", parent, kKept);
}

eng::Object* EffectManager::CreateEnemyAngryEffect(eng::Object* parent) {
    eng::Object* obj = Under("EnemyAngryEffect", parent, kKept);
    if (obj) obj->SetLocalPosition({-50, 97, 0});
    return obj;
}

eng::Object* EffectManager::CreateSpeedDownEffect(eng::Object* parent) {
    return Under("SpeedDownEffect", parent, kKept);
}
