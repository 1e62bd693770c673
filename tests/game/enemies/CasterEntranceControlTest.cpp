#include "game/enemies/CasterEntranceControl.h"

#include <gtest/gtest.h>

#include "battle/DuelRun.h"
#include "battle/ProjectileField.h"
#include "game/battle/EnemyFactory.h"
#include "game/enemies/RoleBase.h"

namespace {

eng::Vec3 PositionOf(const nlohmann::json& enemy) {
    const nlohmann::json& p = enemy["position"];
    return {p[0].get<float>(), p[1].get<float>(), 0};
}

}  // namespace

// The axeman walks in from the right, the fisherman rises from below, the paraboy floats down;
// each ends where it was placed, and on the still practice ground none of them moves. One at a
// time: throwers hit whoever stands in the way.
TEST(CasterEntranceControl, ThrowersComeOnFromOffScreenToTheirPlace) {
    struct Case {
        const char* kind;
        eng::Vec3 away;  // the way to where it starts
    };
    const Case cases[] = {{"Axeman", {1, 0, 0}}, {"Fisherman", {0, -1, 0}}, {"Paraboy", {0, 1, 0}}};
    for (const Case& c : cases) {
        const std::string kinds = std::string("--enemies ") + c.kind;
        const DuelRun still = RunDuel(kinds, 1), early = RunDuel(kinds + " --fight", 1), late = RunDuel(kinds + " --fight", 8);
        ASSERT_EQ(still.dump["enemies"].size(), 1u) << c.kind;
        ASSERT_EQ(early.dump["enemies"].size(), 1u) << c.kind;
        ASSERT_EQ(late.dump["enemies"].size(), 1u) << c.kind;
        const eng::Vec3 placed = PositionOf(still.dump["enemies"][0]);
        EXPECT_LT(eng::Vec3::Distance(PositionOf(late.dump["enemies"][0]), placed), 1) << c.kind;
        const eng::Vec3 offset = PositionOf(early.dump["enemies"][0]) - placed;
        EXPECT_GT(offset.x * c.away.x + offset.y * c.away.y, 100) << c.kind;
    }
}

namespace {

// Seconds until an axeman placed in column 3 has walked in, with `hits` blows 0.5 s apart early on.
double AxemanArrival(int hits) {
    ProjectileField field;
    eng::Object* enemy = EnemyFactory::Instance().CreateEnemy(0, EnemyType::Axeman);
    enemy->SetLocalPosition({346, 60, 0});
    field.game.Frame();
    auto* control = enemy->GetComponent<CasterEntranceControl>();
    auto* role = enemy->GetComponent<RoleBase>();
    double seconds = 0;
    for (int frame = 1; frame < 60 * 10 && !control->IsStopMove(); ++frame) {
        if (frame % 30 == 0 && frame / 30 <= hits) role->Hit(1, true, true, false, false);
        field.game.Frame();
        seconds += 1.0 / 60;
    }
    return seconds;
}

}  // namespace

TEST(CasterEntranceControl, EachHitHoldsTheAxemansWalkForAFewTenths) {
    const double unhit = AxemanArrival(0), hitTwice = AxemanArrival(2);
    EXPECT_GT(unhit, 1);
    EXPECT_NEAR(hitTwice - unhit, 0.6, 0.05);
}
