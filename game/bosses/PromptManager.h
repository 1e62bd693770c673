#pragma once
#include "engine/scene/Math.h"
#include "game/core/Singleton.h"

namespace eng {
class Object;
struct Template;
}  // namespace eng

// Floating numbers (damage, healing, gold) and the puzzled mark over an enemy that another
// enemy killed.
class PromptManager : public Tarn::Singleton<PromptManager> {
public:
    void Init();

    eng::Object* CreateHpChange(eng::Vec3 pos, int score, bool isShowTag, bool isAdd);
    eng::Object* CreateAddGold2(int gold, eng::Vec3 pos);
    // Beside an interface counter (the start screen's gold).
    eng::Object* CreateAddGold(eng::Object* trans, int gold);
    eng::Object* CreatePuzzle(eng::Object* trans);

private:
    const eng::Template* _addScore = nullptr;
    const eng::Template* _addGold2 = nullptr;
    const eng::Template* _puzzle = nullptr;
    const eng::Template* _addGold = nullptr;
};
