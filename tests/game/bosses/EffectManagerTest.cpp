/*
 * Creates the battle effects in a loaded game and checks where they appear and when they go. A
 * table of cases makes one of each at the same moment, then the clock runs on and the Refs tell
 * which are left. The coin shower has a test of its own, as its coins pass through stages: out
 * from the start, in to the gold counter, gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameTestSupport.h"
#include "engine/scene/Ref.h"
#include "game/bosses/EffectManager.h"
#include "game/screens/StartView.h"

namespace {

struct EffectCase {
    const char* name;
    // Brings calls with different arguments under one signature; the effects placed in the world
    // leave the host unused.
    std::function<eng::Object*(EffectManager&, eng::Object*)> create;
    eng::Vec3 localPosition;  // under the parent, or in the world
    bool kept;                // the caller removes it
};

}  // namespace

TEST(EffectManager, EveryEffectIsPlacedAndLivesAsLongAsItShould) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    eng::Object* host = world.Scene().CreateObject("Host");
    // Off the origin, so that local and world positions differ. A Recover placed rightly but not
    // hung under the host would read (300, -140, 0) instead of (0, 60, 0).
    host->SetPosition({300, -200, 0});
    const eng::Vec3 at{-120, 40, 0};
    const EffectCase cases[] = {
        {"Recover", [](EffectManager& m, eng::Object* p) { return m.CreateRecover(p); }, {0, 60, 0}, false},
        {"HitSpark", [at](EffectManager& m, eng::Object*) { return m.CreateHitSpark(at); }, at, false},
        {"Flicker", [at](EffectManager& m, eng::Object*) { return m.CreateFlicker(at); }, at, false},
        {"FlickerAppear", [at](EffectManager& m, eng::Object*) { return m.CreateFlickerAppear(at); }, at, false},
        {"HitFloor", [at](EffectManager& m, eng::Object*) { return m.CreateHitFloor(at); }, at, false},
        {"HitApple", [at](EffectManager& m, eng::Object*) { return m.CreateHitApple(at); }, at, false},
        {"EnemyDeadSoul", [at](EffectManager& m, eng::Object*) { return m.CreateEnemyDeadSoul(at); }, at, false},
        {"EnemyStunned", [](EffectManager& m, eng::Object* p) { return m.CreateEnemyStunned(p); }, {0, 130, 0}, false},
        {"HeadShotEffect1", [](EffectManager& m, eng::Object* p) { return m.CreateHeadShotEffect(p, false); }, {}, true},
        {"HeadShotEffect2", [](EffectManager& m, eng::Object* p) { return m.CreateHeadShotEffect(p, true); }, {}, true},
        {"EnemyAngryEffect", [](EffectManager& m, eng::Object* p) { return m.CreateEnemyAngryEffect(p); }, {-50, 97, 0}, true},
        {"SpeedDownEffect", [](EffectManager& m, eng::Object* p) { return m.CreateSpeedDownEffect(p); }, {0, 40, 0}, true},
    };
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle. Entry i
    // belongs to cases[i], which the loops below rely on.
    std::vector<eng::Ref<eng::Object>> made;
    for (const auto& c : cases) {
        eng::Object* obj = c.create(EffectManager::Instance(), host);
        ASSERT_NE(obj, nullptr) << c.name;
        EXPECT_EQ(obj->Name(), c.name);
        const bool underHost = obj->Parent() == host;
        EXPECT_EQ(underHost ? obj->LocalPosition() : obj->Position(), c.localPosition) << c.name;
        made.emplace_back(obj);
    }
    // The two runs bracket a life of two seconds: everything is there at 1.9 s, and at 2.1 s only
    // what the caller has to remove.
    game.RunSeconds(1.9);
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_TRUE(made[i]) << cases[i].name << " went early";
    game.RunSeconds(0.2);
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(static_cast<bool>(made[i]), cases[i].kept) << cases[i].name;
}

TEST(EffectManager, CoinShowerBurstsThenGathersAtTheGoldCounter) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_TRUE(StartView::Instance && StartView::Instance->GoldTrans);
    const eng::Vec3 counter = StartView::Instance->GoldTrans->Position();
    const eng::Vec3 from{200, -100, 0};
    eng::Ref<eng::Object> shower = EffectManager::Instance().CreateGoldLevelEffect(from, 12);
    ASSERT_TRUE(shower);
    ASSERT_EQ(shower->ChildCount(), 12);
    std::vector<eng::Ref<eng::Object>> coins;
    for (auto& coin : shower->Children()) coins.emplace_back(coin.get());

    game.RunSeconds(0.3);
    for (auto& coin : coins) {
        const float spread = eng::Vec3::Distance(coin->Position(), from);
        EXPECT_GE(spread, 99.0f);
        EXPECT_LT(spread, 250.0f);
    }
    // Makes 1.12 s in all. The coins must have arrived but still exist, since the next loop reads
    // their positions; the shower is gone by 1.22 s.
    game.RunSeconds(0.82);
    for (auto& coin : coins) EXPECT_LT(eng::Vec3::Distance(coin->Position(), counter), 0.5f);
    game.RunSeconds(0.1);
    EXPECT_FALSE(shower);
}
