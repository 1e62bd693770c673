/*
 * Runs shake tweens in a real scene and checks the path they leave: they end exactly at the start,
 * stay within their strength, fade out, repeat for a seed and react to being killed or completed.
 * The path tests go through ShakePath, which builds a new scene for each call, so runs share
 * nothing but the seed and options passed in. The last test drives its own scene because it has to
 * stop the shake part way.
 */
#include "engine/tween/ShakeTween.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenSupport.h"

using eng::Vec3;
using tweentest::Advance;
using tweentest::kFrame;

namespace {

// Positions of a shaken object, one per frame.
std::vector<Vec3> ShakePath(std::uint64_t seed, const eng::ShakeTween::Options& options) {
    eng::Scene scene(seed);
    eng::Object* camera = scene.CreateObject("Camera");
    camera->SetLocalPosition({12.5f, -3.25f, -10});
    eng::DoShakePosition(camera, options);
    std::vector<Vec3> path;
    // Runs 0.1 s past the duration, so the last entries are taken after the tween has ended: a 0.8
    // s shake is recorded for 0.9 s, about 54 frames.
    for (float t = 0; t < options.duration + 0.1f; t += kFrame) {
        scene.Frame(kFrame);
        path.push_back(camera->LocalPosition());
    }
    return path;
}

}  // namespace

TEST(ShakeTween, EndsExactlyWhereItStartedAfterReallyMoving) {
    const eng::ShakeTween::Options cases[] = {
        {0.8f, {10, 10, 0}, 10, 25, true},
        {0.55f, {6.5f, 6.5f, 0}, 6, 25, true},
        {0.3f, {20, 5, 0}, 30, 90, false},
        {1.0f, {3, 3, 0}, 1, 180, true},
    };
    // Must equal the position set in ShakePath, or the distances below measure from the wrong
    // point.
    const Vec3 start{12.5f, -3.25f, -10};
    for (const auto& c : cases) {
        std::vector<Vec3> path = ShakePath(7, c);
        EXPECT_EQ(path.back(), start) << c.duration;
        float largest = 0;
        for (Vec3 p : path) {
            EXPECT_EQ(p.z, start.z);
            largest = std::max(largest, Vec3::Distance(p, start));
        }
        // The stronger axis sets both bounds. For {20, 5, 0} the largest distance must be over 4
        // and at most 20.02, the extra thousandth leaving room for rounding.
        float strength = std::max(c.strength.x, c.strength.y);
        EXPECT_GT(largest, 0.2f * strength) << c.duration;
        EXPECT_LE(largest, strength * 1.001f) << c.duration;
    }
}

TEST(ShakeTween, FadingOutShrinksTheShakes) {
    eng::ShakeTween::Options options{1.0f, {10, 10, 0}, 20, 30, true};
    std::vector<Vec3> path = ShakePath(3, options);
    const Vec3 start{12.5f, -3.25f, -10};
    float early = 0, late = 0;  // largest distance in the first and the last quarter
    // About 66 frames are recorded for the 1 s shake, so a quarter is 16; the late one also holds
    // the frames at rest after the end.
    const std::size_t quarter = path.size() / 4;
    for (std::size_t i = 0; i < quarter; ++i) early = std::max(early, Vec3::Distance(path[i], start));
    for (std::size_t i = path.size() - quarter; i < path.size(); ++i) late = std::max(late, Vec3::Distance(path[i], start));
    EXPECT_LT(late, early * 0.5f);
}

TEST(ShakeTween, TheSameSeedShakesTheSameWay) {
    eng::ShakeTween::Options options{0.8f, {10, 10, 0}, 10, 25, true};
    EXPECT_EQ(ShakePath(11, options), ShakePath(11, options));
    EXPECT_NE(ShakePath(11, options), ShakePath(12, options));
}

TEST(ShakeTween, KilledHalfWayItStaysPutAndCompletedItGoesHome) {
    eng::Scene scene(7);
    eng::Object* camera = scene.CreateObject("Camera");
    eng::Tween shake = eng::DoShakePosition(camera, 1, 10);
    Advance(scene, 0.43f);
    Vec3 there = camera->LocalPosition();
    ASSERT_NE(there, Vec3{});
    shake.Complete();
    EXPECT_EQ(camera->LocalPosition(), Vec3{});
    // The completed shake left the camera at zero, so this one starts there too. With the 0.1 s
    // delay it has shaken for about 0.33 s when it is killed.
    eng::DoShakePosition(camera, 1, 10).SetDelay(0.1f);
    Advance(scene, 0.43f);
    there = camera->LocalPosition();
    scene.Get<eng::TweenManager>().KillTweensOf(camera);
    Advance(scene, 1);
    EXPECT_EQ(camera->LocalPosition(), there);
}
