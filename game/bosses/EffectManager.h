#pragma once
#include <string>
#include <unordered_map>

#include "engine/scene/Math.h"
#include "game/core/Singleton.h"

namespace eng {
class Object;
struct Template;
}  // namespace eng

// Short-lived particle effects of the battle: sparks, floor and apple hits, recovery, stun,
// head-shot glow and the coin shower. Each destroys itself after its lifetime unless the
// caller keeps it.
class EffectManager : public Tarn::Singleton<EffectManager> {
public:
    void Init();

    eng::Object* CreateRecover(eng::Object* trans);
    eng::Object* CreateHitSpark(eng::Vec3 pos);
    eng::Object* CreateFlicker(eng::Vec3 pos);
    eng::Object* CreateFlickerAppear(eng::Vec3 pos);
    eng::Object* CreateHitFloor(eng::Vec3 pos);
    eng::Object* CreateHitApple(eng::Vec3 pos);
    eng::Object* CreateGoldLevelEffect(eng::Vec3 pos, int count);
    eng::Object* CreateEnemyDeadSoul(eng::Vec3 pos);
    eng::Object* CreateEnemyStunned(eng::Object* parent);
    // Kept by the caller, which removes them.
    eng::Object* CreateHeadShotEffect(eng::Object* parent, bool isBig);
    eng::Object* CreateEnemyAngryEffect(eng::Object* parent);
    eng::Object* CreateSpeedDownEffect(eng::Object* parent);

private:
    const eng::Template* Find(const std::string& name) const;
    eng::Object* At(const std::string& name, eng::Vec3 pos, float lifetime);
    eng::Object* Under(const std::string& name, eng::Object* parent, float lifetime);

    std::unordered_map<std::string, const eng::Template*> _templates;
};
