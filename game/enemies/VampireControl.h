#pragma once
#include <vector>

#include "engine/scene/Fields.h"
#include "game/enemies/RoleControlBase.h"

namespace eng {
struct Template;
}
class VampireRole;

// The vampire's will: three seconds in, it starts drinking the player's blood from afar, 20 hit
// points every 2 s, until a hit makes it pause for a second. Killing it gives back all it drank.
class VampireControl : public RoleControlBase {
public:
    static constexpr int _SuckDamage = 20;
    static constexpr float _SuckTime = 2;

    const eng::Template* PrefabSuckBlood = nullptr;
    eng::Ref<VampireRole> Role;
    eng::Ref<eng::Object> BloodPosTrans;

    void HitAction() override;
    void RoleDeadAction() override;

    // The drain begins at once: the first drop comes on this frame.
    void DoSuck();

    bool IsSucking() const { return _isSucking; }
    int BloodSuck() const { return _bloodSuck; }
    const std::vector<eng::Ref<eng::Object>>& SuckBloodTransList() const { return _suckBloodTransList; }

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(eng::Fields<VampireControl>& f);

private:
    void Suck();
    // A drop of blood over the player's head that flies to the vampire's mouth.
    void CreateBloodDrop(RoleBase& player);
    void TriggerAttack();

    eng::Ref<RoleBase> _playerRole;
    bool _isSucking = false;
    float _startSuckTime = 0;
    int _bloodSuck = 0;
    std::vector<eng::Ref<eng::Object>> _suckBloodTransList;
};
