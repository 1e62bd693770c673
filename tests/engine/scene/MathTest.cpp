#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/scene/Math.h"

// A seeded run replays only if every turn comes out the same to the last bit: the turn from
// angles must stay the product of its three turns about the axes, signed zeros included.
TEST(Quat, FromEulerIsTheProductOfItsAxisTurnsBitForBit) {
    const float angles[] = {0.0f, -0.0f, 90, -90, 180, -180, 37.5f, -0.001f, 1e-7f, 359.99f, 720.25f,
                            std::numeric_limits<float>::quiet_NaN()};
    for (float x : angles)
        for (float y : angles)
            for (float z : angles) {
                const eng::Quat want = eng::Quat::AngleAxis(y, {0, 1, 0}) * eng::Quat::AngleAxis(x, {1, 0, 0}) *
                                       eng::Quat::AngleAxis(z, {0, 0, 1});
                const eng::Quat got = eng::Quat::FromEuler({x, y, z});
                EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << x << ", " << y << ", " << z;
            }
}
