#include "game/enemies/CasterEntranceControl.h"

#include <gtest/gtest.h>

#include "battle/DuelRun.h"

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
