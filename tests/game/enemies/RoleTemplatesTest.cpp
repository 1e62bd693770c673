// The bodies as the game builds them from their templates.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/GameManager.h"
#include "game/enemies/CasterRole.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/ArcherRole.h"
#include "game/enemies/FireballRole.h"
#include "game/enemies/FishermanControl.h"
#include "game/enemies/ParaboyControl.h"
#include "game/enemies/RoleBase.h"

namespace {

// The world is declared before the game because the game is built from it, and members are
// constructed in order of declaration. A failed load is reported by EXPECT, which doesn't stop the
// test.
struct Field {
    GameWorld world;
    StartedGame game{world};
    Field() { EXPECT_TRUE(game.RunUntilLoaded()); }
    // One frame passes before the role is handed over, so a test meets a body that has already
    // been through an update. The enemy stays in the field until something removes it, so several
    // calls leave several bodies standing.
    RoleBase* Make(EnemyType type) {
        eng::Object* enemy = EnemyFactory::Instance().CreateEnemy(0, type);
        enemy->SetLocalScale({0.35f, 0.35f, 0.35f});
        game.Frame();
        return enemy->GetComponent<RoleBase>();
    }
};

// This is the turn relative to the parent, so a mirrored or turned root doesn't enter the
// comparison.
float LocalAngle(const eng::Object* o) { return o->LocalEulerAngles().z; }

}  // namespace

TEST(RoleTemplates, EachBodyAimsItsOwnWay) {
    Field field;
    struct Case {
        EnemyType type;
        const char* turned;  // what turns, from the root
        float asked, held;
    };
    // Where asked and held differ, the body limits its aim: the archer asked for 70 stops at 45,
    // the bow rider asked for -70 stops at -45, and the caster stops at 48. The others must take
    // the angle unchanged, and negative angles must read back as negative, -100 rather than 260.
    const Case cases[] = {
        {EnemyType::Archer, "Body/Upper", 70, 45},        {EnemyType::BowRider, "Body/Upper", -70, -45},
        {EnemyType::Caster, "Body/Upper", 70, 48},        {EnemyType::Axeman, "Body/Upper", 70, 70},
        {EnemyType::Fireball, "Body/WeaponTrans", 130, 130}, {EnemyType::Gunner, "Body/Upper", -100, -100},
        {EnemyType::HeadMage, "Body/WeaponTrans", 95, 95},  {EnemyType::Vampire, "Body/WeaponTrans", -20, -20},
    };
    for (const Case& c : cases) {
        RoleBase* role = field.Make(c.type);
        role->SetUpperBodyAngle(c.asked);
        EXPECT_FLOAT_EQ(LocalAngle(role->GetObject()->Find(c.turned)), c.held) << EnemyTypeName(c.type);
    }
    RoleBase* swordman = field.Make(EnemyType::Swordman);
    // The whole rotation is saved before the call, so the check needs no known rest pose: a
    // swordman asked for 30 must simply not move its upper body.
    const eng::Vec3 upper = swordman->GetObject()->Find("Body/Upper")->LocalEulerAngles();
    swordman->SetUpperBodyAngle(30);
    EXPECT_EQ(swordman->GetObject()->Find("Body/Upper")->LocalEulerAngles(), upper);
}

TEST(RoleTemplates, ADeadArcherDropsBowAndString) {
    Field field;
    auto* archer = static_cast<ArcherRole*>(field.Make(EnemyType::Archer));
    // Bow and string are fetched while the archer still holds them, so that they can be followed
    // after they have left the body.
    eng::Object* bow = archer->WeaponTrans.Get();
    eng::Object* string = archer->BowLine->GetObject();
    archer->Hit(100, false, true, false, true);
    archer->SetStatus(true);
    // Dropping goes in two stages. At the moment of death the bow hangs on part 5 and the string
    // on part 3, so they move with the falling body; within 0.4 s both have no parent and are
    // dynamic bodies of their own.
    EXPECT_EQ(bow->Parent(), archer->Part(5)->GetObject());
    EXPECT_EQ(string->Parent(), archer->Part(3)->GetObject());
    EXPECT_FALSE(archer->BowLine->Enabled());
    field.game.RunSeconds(0.4);
    EXPECT_EQ(bow->Parent(), nullptr);
    EXPECT_EQ(string->Parent(), nullptr);
    EXPECT_TRUE(bow->GetComponent<eng::RigidBody2D>()->IsDynamic());
    EXPECT_TRUE(string->GetComponent<eng::RigidBody2D>()->IsDynamic());
}

TEST(RoleTemplates, ADeadMageDropsItsStaffAndAnIceMageNeverTeleports) {
    Field field;
    auto* mage = static_cast<FireballRole*>(field.Make(EnemyType::Iceball));
    // The inactive FlickerArea is what stands for not teleporting here; the test doesn't wait for
    // a teleport that fails to come.
    EXPECT_FALSE(mage->GetObject()->FindChild("FlickerArea")->ActiveSelf());
    eng::Object* staff = mage->FazhangTrans.Get();
    mage->Hit(100, false, true, false, true);
    mage->SetStatus(true);
    EXPECT_EQ(staff->Parent(), mage->Part(3)->GetObject());
    field.game.RunSeconds(0.4);
    EXPECT_EQ(staff->Parent(), nullptr);
    // The role has let go of its reference although the staff itself still exists, as the parent
    // check just before shows.
    EXPECT_FALSE(mage->FazhangTrans);
}

TEST(RoleTemplates, AKilledEnemyCollapsesOnItsFloorInOnePiece) {
    Field field;
    RoleBase* role = field.Make(EnemyType::Caster);
    eng::Object* head = role->Part(0)->GetObject();
    eng::Object* torso = role->Part(1)->GetObject();
    // Both heights are taken before the blow, since the fall is measured against them: the head
    // must sink by more than 20 units, while the torso may end at most 5 below the floor's
    // position. The distance of 60 between them catches a body that comes apart.
    const float headStart = head->Position().y;
    const float floorTop = role->FloorObj->Position().y;
    role->Hit(100, false, true, false, true);
    role->SetStatus(true);
    field.game.RunSeconds(1.5);
    // Mirrored to face the player, the parts still fall down, land on the floor and hang together.
    // (The legs let each other pass, so the body may come to rest slumped over them.)
    EXPECT_LT(head->Position().y, headStart - 20);
    EXPECT_GT(torso->Position().y, floorTop - 5);
    EXPECT_LT(eng::Vec3::Distance(head->Position(), torso->Position()), 60);
}

TEST(RoleTemplates, EachShooterLaunchesItsOwnProjectile) {
    Field field;
    struct Case {
        EnemyType type;
        const char* made;  // the projectile's object name
    };
    const Case cases[] = {{EnemyType::Archer, "arrow"},   {EnemyType::Gunner, "bullet"},
                          {EnemyType::Marksman, "arrow"}, {EnemyType::Grenader, "grenade"},
                          {EnemyType::Fireball, "fireball"}, {EnemyType::Iceball, "iceball"}};
    for (const Case& c : cases) {
        // The last shot would strike the next body, made where it stood.
        WeaponManager::Instance().Reset();
        field.game.Frame();
        // Firing differs by kind: a fire mage's Attack only stores the shot, and DelayAttack
        // releases it. The message goes to every kind in the table, so for those that fire at once
        // it must not add a second projectile, which the count of one checks.
        RoleBase* role = field.Make(c.type);
        role->Attack(false, 1000);
        role->GetObject()->SendMessage("DelayAttack");  // the cast animation's event, for the mages
        const auto& made = WeaponManager::Instance().WeaponList();
        ASSERT_EQ(made.size(), 1u) << EnemyTypeName(c.type);
        // The name need only contain the expected word. The ASSERT on the size comes first because
        // back() on an empty list is undefined.
        EXPECT_NE(made.back()->Name().find(c.made), std::string::npos) << EnemyTypeName(c.type) << ": " << made.back()->Name();
    }
    // The list is emptied first, since the loop's last iceball would otherwise make the final
    // check fail whether or not the dead archer fired.
    WeaponManager::Instance().Reset();
    RoleBase* dead = field.Make(EnemyType::Archer);
    dead->Hit(100, false, true, false, true);
    dead->SetStatus(true);
    dead->Attack(false, 1000);
    EXPECT_TRUE(WeaponManager::Instance().WeaponList().empty());
}

TEST(RoleTemplates, AHitSoundsByWhoIsHitAndASurvivedHitFlinches) {
    Field field;
    // Sounds are observed indirectly: playing a type blocks it for a short while, so a blocked
    // type means that it has just sounded. The block runs out with time, so each check has to
    // follow its hit closely.
    auto blocked = [](AudioPlayType type) { return AudioManager::Instance->IsBlocked(type); };
    RoleBase* archer = field.Make(EnemyType::Archer);
    archer->Hit(30, false, false, true, true);  // a drain: silent
    EXPECT_FALSE(blocked(AudioPlayType::EnemyBeHitDead));
    archer->Hit(30, false, true, false, true);
    EXPECT_TRUE(blocked(AudioPlayType::EnemyBeHitDead));
    // The animator needs a frame to go from the hit to its Hit state.
    field.game.Frame();
    EXPECT_TRUE(archer->GetComponent<eng::Animator>()->IsInState("Hit"));
    EXPECT_TRUE(archer->FaceSrArray[static_cast<int>(FaceEnum::Hit)]->Enabled());
    field.game.RunSeconds(0.6);  // the flinch ends on the normal face
    EXPECT_TRUE(archer->GetComponent<eng::Animator>()->IsInState("Idle"));
    EXPECT_TRUE(archer->FaceSrArray[static_cast<int>(FaceEnum::Normal)]->Enabled());

    field.Make(EnemyType::Wolfman)->Hit(30, false, true, false, true);
    EXPECT_TRUE(blocked(AudioPlayType::WolfmanBeHit));

    eng::Object* camera = GameManager::Instance->CameraMain->GetObject();
    // The camera's resting place is saved before the player is struck; one frame later it must
    // have moved, which is how the shake is seen.
    const eng::Vec3 rest = camera->LocalPosition();
    RoleBase* player = PlayerMgr::Instance().PlayerContrl->CasterRole.Get();
    player->Hit(30, false, true, false, true);
    EXPECT_TRUE(blocked(AudioPlayType::PlayerBeHitNoDead));
    field.game.Frame();
    EXPECT_NE(camera->LocalPosition(), rest);

    field.game.RunSeconds(0.3);
    archer->Hit(100, false, true, false, true);
    archer->SetStatus(true);
    // This wait lets the block from the killing blow run out. A block found afterwards could then
    // come only from the hit on the dead archer, which must stay silent.
    field.game.RunSeconds(0.3);
    archer->Hit(10, false, true, false, true);  // nothing left to take
    EXPECT_FALSE(blocked(AudioPlayType::EnemyBeHitDead));
}

TEST(RoleTemplates, AnAppleHeldAtDeathFalls) {
    Field field;
    RoleBase* role = field.Make(EnemyType::Caster);
    // ASSERT rather than EXPECT, because the lines below dereference these references.
    ASSERT_TRUE(role->AppleObj && role->ApplePosTrans1 && role->ApplePosTrans2);
    EXPECT_FALSE(role->AppleObj->ActiveSelf());  // hidden until the wave manager gives it
    EXPECT_TRUE(role->AppleObj->CompareTag("Apple"));
    eng::Object* apple = role->AppleObj.Get();
    // The test hands over the apple itself: it shows it and hangs it on the first of the two
    // holding places, as if the wave manager had given it.
    apple->SetActive(true);
    apple->SetParent(role->ApplePosTrans1.Get(), false);
    role->Hit(100, false, true, false, true);
    role->SetStatus(true);
    // On death the apple moves at once from the holding place to the enemy's root and becomes
    // dynamic, with no frame in between. Its height is read only now, so the drop of more than 10
    // units is measured from the moment of release.
    EXPECT_EQ(apple->Parent(), role->GetObject());
    EXPECT_TRUE(apple->GetComponent<eng::RigidBody2D>()->IsDynamic());
    const float y = apple->Position().y;
    field.game.RunSeconds(0.3);
    EXPECT_LT(apple->Position().y, y - 10);
}

TEST(RoleTemplates, EnemyShotsFlyTowardThePlayer) {
    Field field;
    for (EnemyType type : {EnemyType::Caster, EnemyType::Archer, EnemyType::BowRider, EnemyType::Gunner,
                           EnemyType::Marksman, EnemyType::Grenader, EnemyType::Axeman, EnemyType::Fisherman,
                           EnemyType::Fireball, EnemyType::Iceball}) {
        WeaponManager::Instance().Reset();
        field.game.Frame();
        RoleBase* role = field.Make(type);
        role->SetUpperBodyAngle(20);  // aimed up a little, as a behaviour would
        role->Attack(false, 60000);
        role->GetObject()->SendMessage("DelayAttack");  // the mages cast at their animation's event
        ASSERT_EQ(WeaponManager::Instance().WeaponList().size(), 1u) << EnemyTypeName(type);
        // The raw pointer is used for positions, but after the 0.1 s the list's own reference is
        // tested first. A shot that had struck something and gone would stop the test there
        // instead of being read after its end.
        eng::Object* shot = WeaponManager::Instance().WeaponList().back().Get();
        const eng::Vec3 from = shot->Position();
        field.game.RunSeconds(0.1);
        ASSERT_TRUE(WeaponManager::Instance().WeaponList().back()) << EnemyTypeName(type);
        EXPECT_LT(shot->Position().x, from.x - 20) << EnemyTypeName(type);  // leftward, to the player
        // Each shooter is removed before the next is made, so that no earlier body stands in the
        // way of a later shot.
        role->GetObject()->GetScene().Destroy(role->GetObject());
    }
}

TEST(RoleTemplates, AFireMagesBallLeavesAtTheTopOfItsCast) {
    Field field;
    WeaponManager::Instance().Reset();
    field.game.Frame();
    RoleBase* mage = field.Make(EnemyType::Fireball);
    mage->Attack(false, 60000);
    EXPECT_TRUE(WeaponManager::Instance().WeaponList().empty());  // Attack only remembers
    // Unlike the tests that send DelayAttack by hand, this one only starts the animation, so the
    // event must come from the clip itself. It has to fall between 0.15 s and 0.45 s after the
    // trigger: the list is still empty at the first check and holds one ball at the second.
    mage->GetComponent<eng::Animator>()->SetTrigger("attack");
    field.game.RunSeconds(0.15);
    EXPECT_TRUE(WeaponManager::Instance().WeaponList().empty());
    field.game.RunSeconds(0.3);
    ASSERT_EQ(WeaponManager::Instance().WeaponList().size(), 1u);
    EXPECT_EQ(WeaponManager::Instance().WeaponList().back()->Name(), "fireball");
}

TEST(RoleTemplates, TheFishermanRidesAWaterJetAndTheParaboysUmbrellaFloatsOffWhenHeFalls) {
    Field field;
    RoleBase* fisherman = field.Make(EnemyType::Fisherman);
    auto* rider = fisherman->GetComponent<FishermanControl>();
    ASSERT_TRUE(rider->WateringObj1 && rider->WateringObj2);
    field.game.Frame();
    EXPECT_TRUE(rider->WateringObj1->ActiveInHierarchy()) << "the jet under him";
    EXPECT_TRUE(rider->WateringObj2->ActiveInHierarchy()) << "the splash at his feet";
    // The jet and the splash must be off as soon as the status is set; no frame runs between the
    // death and the checks.
    fisherman->Hit(100, false, true, false, true);
    fisherman->SetStatus(true);
    EXPECT_FALSE(rider->WateringObj1->ActiveInHierarchy());
    EXPECT_FALSE(rider->WateringObj2->ActiveInHierarchy());

    RoleBase* paraboy = field.Make(EnemyType::Paraboy);
    eng::RigidBody2D* umbrella = paraboy->GetComponent<ParaboyControl>()->UmbrellaRig.Get();
    ASSERT_NE(umbrella, nullptr);
    EXPECT_FALSE(umbrella->IsDynamic()) << "it comes down with him";
    paraboy->Hit(100, false, true, false, true);
    paraboy->SetStatus(true);
    EXPECT_TRUE(umbrella->IsDynamic());
    // Being dynamic alone would let the umbrella drop under gravity. A rise of more than 20 units
    // within a second shows that something also lifts it.
    const float before = umbrella->GetObject()->Position().y;
    field.game.RunSeconds(1);
    EXPECT_GT(umbrella->GetObject()->Position().y, before + 20) << "the wind takes it";
}
