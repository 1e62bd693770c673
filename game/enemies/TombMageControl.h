#pragma once
#include <vector>

#include "engine/scene/Fields.h"
#include "game/enemies/RoleControlBase.h"

namespace eng {
struct Template;
}
class TombMageRole;
class TombProtect;

// The tomb mage's will: while an ally stands without an intact tombstone it raises one in front
// of it; with every ally covered it idles. Its death crumbles every stone it raised.
class TombMageControl : public RoleControlBase {
public:
    const eng::Template* PrefabTombProtect = nullptr;
    eng::Ref<TombMageRole> Role;

    void HitAction() override;
    void RoleDeadAction() override;

    void DelayStart();
    // The cast animation's moment: the stone rises.
    void DoCreate();
    // The first ally that needs a stone, or none.
    RoleBase* FindAnglePowerAndAttack();
    void AttackAnimEnd();

    int Status() const { return _status; }
    const std::vector<eng::Ref<TombProtect>>& TombList() const { return _tombList; }

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(eng::Fields<TombMageControl>& f);

private:
    void SetIdle(int idle);

    std::vector<eng::Ref<TombProtect>> _tombList;
    int _status = -1;  // 0: has work, 1: idle; neither before the first look
    bool _isCanAttack = false;
    bool _isAttacking = false;
    bool _isPrepareAttack = false;
};
