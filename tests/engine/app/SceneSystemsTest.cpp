/*
 * Checks that SceneSystems::Create makes the scene's systems in one go and closes the list. Before
 * that, Get makes a missing system on first use; afterwards it hands out the listed ones and
 * throws for others. Find only looks and gives null when there is none.
 */
#include "engine/app/SceneSystems.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/AudioLibrary.h"
#include "engine/scene/BackgroundWork.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace {

// A system the scene's list does not make.
struct Extra : eng::System {
    // Get builds a system from its scene, so this constructor is needed even though the argument
    // goes unused.
    explicit Extra(eng::Scene&) {}
    void Run(eng::Phase, float) override {}
};

const eng::Outputs kSilent{.pixels = false, .sound = false};

}  // namespace

TEST(SceneSystems, AfterTheListIsMadeNoSystemAppearsOnFirstUse) {
    eng::Scene scene;
    EXPECT_NO_THROW(scene.Get<Extra>()) << "a bare scene still makes them as asked";
    eng::Scene sealed;
    eng::SceneSystems::Create(sealed, kSilent);
    EXPECT_NE(sealed.Find<eng::UiSystem>(), nullptr);
    EXPECT_NO_THROW(sealed.Get<eng::TweenManager>());
    EXPECT_THROW(sealed.Get<Extra>(), std::logic_error);
    // The refused Get must leave nothing half made behind.
    EXPECT_EQ(sealed.Find<Extra>(), nullptr);
}

TEST(SceneSystems, OneMadeBeforeTheListIsRefused) {
    eng::Scene scene;
    // On a bare scene this makes the tween manager early, so Create finds one of its own systems
    // already there. The error must say which.
    scene.Get<eng::TweenManager>();
    try {
        eng::SceneSystems::Create(scene, kSilent);
        FAIL() << "made twice over";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("tween"), std::string::npos) << e.what();
    }
}

// What the run plays is settled before the clips are made: a silent run has them ready at once.
TEST(SceneSystems, ASilentRunMakesNoSamples) {
    eng::Scene scene;
    eng::SceneSystems::Create(scene, kSilent);
    ASSERT_NE(scene.Find<eng::Outputs>(), nullptr);
    EXPECT_FALSE(scene.Find<eng::Outputs>()->sound);
    // No frame has run yet, so the library has to be ready straight from Create, with no work
    // queued in the background.
    EXPECT_TRUE(scene.Get<eng::AudioLibrary>().Ready());
    EXPECT_FALSE(scene.Get<eng::BackgroundWork>().Busy());
}
