#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"

namespace eng {
class Random;
}

// The treasure box a fallen boss drops: it falls into place, then opens once, on a tap or when
// a spear strikes it, grants its weapon pieces and hands them to the reward panel.
class BoxBossControl : public eng::Component {
public:
    eng::Ref<eng::Object> NormalObj;
    eng::Ref<eng::Object> BetterObj;

    void Show(eng::Vec3 pos, bool isBetter);
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    bool IsCanTrigger() const { return _isCanTrigger; }
    bool IsOpened() const { return _isOpened; }

    // Items in a box at a level: one below level 50, two up to 149, three from 150.
    static int ItemCountByLevel(int level);
    // The better box's weapons: each one of 7, 8, 10 and 12.
    static std::vector<int> DrawBetterWeapons(int count, eng::Random& random);

    static void Describe(eng::Fields<BoxBossControl>& f);

private:
    bool IsTouchReleasedOnBox() const;
    void DoOpen();
    std::vector<int> GrantReward();

    bool _isCanTrigger = false;
    bool _isBetter = false;
    bool _isOpened = false;
};
