// The bubble and the tombstone stop projectiles by the same rule.
#include "game/enemies/BubbleProtect.h"

#include <functional>

#include <gtest/gtest.h>

#include "battle/ProjectileField.h"
#include "engine/scene/Ref.h"
#include "game/battle/WeaponManager.h"
#include "game/battle/WeaponSpear.h"
#include "game/core/ArchiveManager.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/TombProtect.h"

namespace {

enum class Cover { Bubble, Tomb };
// The values index the `throwers` texts in the test below, so both lists must keep the same order.
enum class Thrower { Itself, Nobody, AnotherEnemy, Player };

// Puts the cover on `body` and reports whether it still stands.
struct Covered {
    // Looks at the scene anew on each call, so one object answers both before and after the shot.
    // It must not be called once the ProjectileField is gone.
    std::function<bool()> standing;
};

Covered Protect(ProjectileField& field, RoleBase* body, Cover cover) {
    eng::Scene& scene = field.world.Scene();
    if (cover == Cover::Bubble) {
        WeaponManager::Instance().CreateBubble(body->GetObject()->Position() + eng::Vec3{0, 60, 0}, 1, nullptr, body);
        // Gives the bubble time to reach the body and become its child, which is where the check
        // looks for it.
        field.game.RunSeconds(0.2);
        return {[body] { return body->GetObject()->GetComponentInChildren<BubbleProtect>() != nullptr; }};
    }
    eng::Object* stone = scene.Instantiate(*ArchiveManager::Instance->GetTemplate("TombProtect"), body->GetObject());
    stone->SetLocalPosition({273, -40, 0});
    auto* tomb = stone->GetComponent<TombProtect>();
    tomb->Init(body);
    field.game.Frame();
    // The reference reads empty once the tomb is destroyed, where a plain pointer would dangle.
    // IsDestroy covers the time in which the tomb is still there but already spent.
    eng::Ref<TombProtect> ref = tomb;
    return {[ref] { return ref && !ref->IsDestroy; }};
}

}  // namespace

TEST(Protections, OnlyTheProtectedBodysOwnShotsPassThrough) {
    struct Case {
        Cover cover;
        Thrower thrower;
    };
    // Every cover meets every thrower, and only the body's own shot may leave the cover standing.
    const Case cases[] = {
        {Cover::Bubble, Thrower::Itself}, {Cover::Bubble, Thrower::Nobody}, {Cover::Bubble, Thrower::AnotherEnemy},
        {Cover::Bubble, Thrower::Player}, {Cover::Tomb, Thrower::Itself},     {Cover::Tomb, Thrower::Nobody},
        {Cover::Tomb, Thrower::AnotherEnemy}, {Cover::Tomb, Thrower::Player},
    };
    const char* throwers[] = {"its own", "no owner", "an ally's", "the player's spear"};
    for (const Case& c : cases) {
        const std::string what =
            std::string(c.cover == Cover::Bubble ? "bubble, " : "tomb, ") + throwers[static_cast<int>(c.thrower)];
        // A new field for each case, so that no cover or projectile is left over from the one
        // before.
        ProjectileField field;
        RoleBase* body = field.Body(0);
        // Stands far to the right of the launch point at 700 while the shots fly left, so it can
        // own an arrow without getting in its way.
        RoleBase* other = field.Body(2000);
        const Covered covered = Protect(field, body, c.cover);
        ASSERT_TRUE(covered.standing()) << what;
        // Nobody and Player both end up with a null owner. What separates them is the flag passed
        // below: false with the arrow, true with the spear.
        RoleBase* owner = c.thrower == Thrower::Itself ? body : c.thrower == Thrower::AnotherEnemy ? other : nullptr;
        // From the right and flying left, through the cover and on past the body's head. The
        // spear sticks in whatever it meets, the cover too, and is swallowed all the same.
        WeaponManager& weapons = WeaponManager::Instance();
        // Held as a reference because the projectile may be destroyed during the run; it then
        // reads false in the checks.
        eng::Ref<eng::Object> arrow;
        if (c.thrower == Thrower::Player) {
            arrow = weapons.CreateSpear(field.LaunchPoint(700, kHeadY + 60, 180), 100000, true, nullptr, 1);
            arrow->GetComponent<WeaponSpear>()->SetDefaultGS(0);
        } else {
            arrow = weapons.CreateArrow(field.LaunchPoint(700, kHeadY + 60, 0), 100000, false, owner);
        }
        field.game.RunSeconds(0.4);
        if (c.thrower == Thrower::Itself) {
            EXPECT_TRUE(covered.standing()) << what;
            EXPECT_TRUE(arrow) << what << ": it flies on";
        } else {
            EXPECT_FALSE(covered.standing()) << what;
            EXPECT_FALSE(arrow) << what << ": swallowed whole";
        }
        // Holds in every case: a foreign shot ends at the cover, and the body's own shot passes 60
        // above head height.
        EXPECT_EQ(body->Hp(), 100) << what;
    }
}

TEST(Protections, ANeighbourStandingInsideIsNoAttack) {
    for (Cover cover : {Cover::Bubble, Cover::Tomb}) {
        ProjectileField field;
        RoleBase* body = field.Body(0);
        const Covered covered = Protect(field, body, cover);
        // For the tomb the neighbour stands at 273, the very offset Protect gave the stone, so the
        // two overlap. A body touching the cover must not use it up as a projectile would.
        field.Body(cover == Cover::Bubble ? 200 : 273);
        field.game.RunSeconds(0.3);
        EXPECT_TRUE(covered.standing()) << (cover == Cover::Bubble ? "bubble" : "tomb");
    }
}
