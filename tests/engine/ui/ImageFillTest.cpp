/*
 * Checks the geometry behind filled and sliced images as plain numbers, with no drawing. Radial
 * and linear fills are worked out in a unit square with y up, so an area there is directly the
 * share that is shown. Sliced results are checked both piece by piece and as a whole, with
 * ExpectTiling proving that they cover the area without gaps or overlaps. The last test reads a
 * border from JSON and needs a scene only to make the binding context.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/ImageFill.h"

using eng::FillMethod;
using eng::FillOrigin;
using eng::ImageBorder;
using eng::ImageFill;
using eng::ImagePiece;
using eng::Rect;
using eng::Vec2;

namespace {

void ExpectRectNear(Rect actual, Rect expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-4f) << what;
    EXPECT_NEAR(actual.h, expected.h, 1e-4f) << what;
}

// The pieces lie inside `area`, overlap nowhere and together cover `covered` of it.
void ExpectTiling(const std::vector<ImagePiece>& pieces, Rect area, float covered) {
    // Pieces that stay inside the area, do not overlap and add up to the covered size can leave no
    // gap, so no search for holes is needed. The tolerance on the sum is relative: for 1200 x 300
    // it is 3.6, far less than a missing column one unit wide, which is 300.
    float sum = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Rect r = pieces[i].rect;
        EXPECT_GE(r.x, area.x - 1e-4f);
        EXPECT_GE(r.y, area.y - 1e-4f);
        EXPECT_LE(r.x + r.w, area.x + area.w + 1e-4f);
        EXPECT_LE(r.y + r.h, area.y + area.h + 1e-4f);
        sum += r.w * r.h;
        // Starting at i + 1 tests each pair once. Neighbours may share an edge, since that
        // intersection has no area.
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            Rect o = r.Intersect(pieces[j].rect);
            EXPECT_NEAR(o.w * o.h, 0, 1e-3f) << "pieces " << i << " and " << j << " overlap";
        }
    }
    EXPECT_NEAR(sum, covered, covered * 1e-5f);
}

}  // namespace

TEST(ImageFill, RadialQuarterCoversAQuarterFromEveryOrigin) {
    for (int origin = 0; origin < 4; ++origin)
        for (bool clockwise : {true, false}) {
            // The cast relies on the four origins being numbered 0 to 3.
            auto fan = ImageFill::Radial(static_cast<FillOrigin>(origin), clockwise, 0.25f);
            EXPECT_NEAR(ImageFill::Area(fan), 0.25f, 1e-4f) << "origin " << origin << " clockwise " << clockwise;
        }
}

TEST(ImageFill, RadialAreaFollowsTheSweepAngle) {
    // Inside the first eighth the rim is an edge: the area grows with tan, not linearly.
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f}, {0.1f, std::tan(36 * eng::kDeg2Rad) / 8}, {0.125f, 0.125f}, {0.5f, 0.5f}, {1.0f, 1.0f},
    };
    // At 0.1 the sweep is 36 degrees and the shown part a triangle with legs 0.5 and 0.5 * tan 36,
    // area 0.091 and not 0.1. At 0.125 the angle is 45 degrees, tan is 1 and the area is exactly
    // an eighth.
    for (auto [amount, area] : cases)
        EXPECT_NEAR(ImageFill::Area(ImageFill::Radial(FillOrigin::Bottom, true, amount)), area, 1e-4f) << amount;
    // Past half way the shown part is the complement of the hidden sweep.
    float hidden = ImageFill::Area(ImageFill::Radial(FillOrigin::Bottom, true, 0.4f));
    // 0.4 one way and 0.6 the other way from the same origin meet at the same ray, so the two
    // areas add up to 1.
    EXPECT_NEAR(ImageFill::Area(ImageFill::Radial(FillOrigin::Bottom, false, 0.6f)), 1 - hidden, 1e-4f);
}

TEST(ImageFill, RadialSweepsTheAskedWay) {
    // From the bottom, clockwise on screen (y up) passes the left side first.
    auto clockwise = ImageFill::Radial(FillOrigin::Bottom, true, 0.25f);
    auto counter = ImageFill::Radial(FillOrigin::Bottom, false, 0.25f);
    // The area is the same for both directions, so only the side on which the points lie tells
    // them apart.
    for (Vec2 p : clockwise) EXPECT_LE(p.x, 0.5f + 1e-5f);
    for (Vec2 p : counter) EXPECT_GE(p.x, 0.5f - 1e-5f);
    // Relies on the order of the points: the last is where the sweep stops. A quarter turn from
    // (0.5, 0) ends at (0, 0.5).
    EXPECT_NEAR(clockwise.back().x, 0, 1e-5f);  // ends at the left edge's middle
    EXPECT_NEAR(clockwise.back().y, 0.5f, 1e-5f);
}

TEST(ImageFill, LinearFillsFromTheirOrigin) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        Rect shown;
    };
    // A fill from the right or the top moves the rectangle's start as well: 0.3 from the top
    // begins at y = 0.7. The last two rows go out of range and are held to 1 and 0; the empty one
    // keeps its full height.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.75f, {0, 0, 0.75f, 1}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.3f, {0, 0, 1, 0.3f}},
        {FillMethod::Vertical, FillOrigin::Top, 0.3f, {0, 0.7f, 1, 0.3f}},
        {FillMethod::Horizontal, FillOrigin::Left, 1.5f, {0, 0, 1, 1}},
        {FillMethod::Horizontal, FillOrigin::Left, -1, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Rect r = ImageFill::Linear(c.method, c.origin, c.amount);
        EXPECT_NEAR(r.x, c.shown.x, 1e-5f);
        EXPECT_NEAR(r.y, c.shown.y, 1e-5f);
        EXPECT_NEAR(r.w, c.shown.w, 1e-5f);
        EXPECT_NEAR(r.h, c.shown.h, 1e-5f);
    }
}

TEST(ImageFill, FitAspectCentresTheLargestFit) {
    // Height is the limit here: a 100 x 100 square leaves 100 units of width, 50 on each side. In
    // the next case width is the limit, 100 x 50, and 150 units of height are split into 75 and
    // 75.
    EXPECT_EQ(ImageFill::FitAspect({0, 0, 200, 100}, 1), (Rect{50, 0, 100, 100}));
    EXPECT_EQ(ImageFill::FitAspect({0, 0, 100, 200}, 2), (Rect{0, 75, 100, 50}));
}

TEST(ImageFill, SlicedKeepsCornersAtTheirSizeAndStretchesTheRest) {
    // A 600 x 400 panel drawn at 1200 x 300: pieces from the bottom-left, row by row.
    const Rect area{-600, -150, 1200, 300};
    auto pieces = ImageFill::Sliced(area, {600, 400}, {32, 32, 32, 32}, true);
    // Stops the test on a wrong count, because the checks below index up to piece 8.
    ASSERT_EQ(pieces.size(), 9u);
    ExpectTiling(pieces, area, 1200 * 300);
    // The same 32 units are a different share of each axis, 0.053 across and 0.08 up, so swapped
    // axes would show.
    const float u = 32.0f / 600, v = 32.0f / 400;
    ExpectRectNear(pieces[0].rect, {-600, -150, 32, 32}, "bottom-left corner");
    ExpectRectNear(pieces[0].uv, {0, 0, u, v}, "bottom-left corner texture");
    ExpectRectNear(pieces[1].rect, {-568, -150, 1136, 32}, "bottom edge");
    ExpectRectNear(pieces[1].uv, {u, 0, 1 - 2 * u, v}, "bottom edge texture");
    // The middle column is 1200 - 64 = 1136 wide and the middle row 300 - 64 = 236 high, starting
    // 32 units in from the bottom-left corner.
    ExpectRectNear(pieces[4].rect, {-568, -118, 1136, 236}, "centre");
    ExpectRectNear(pieces[4].uv, {u, v, 1 - 2 * u, 1 - 2 * v}, "centre texture");
    ExpectRectNear(pieces[8].rect, {568, 118, 32, 32}, "top-right corner");
    ExpectRectNear(pieces[8].uv, {1 - u, 1 - v, u, v}, "top-right corner texture");
}

TEST(ImageFill, SlicedCornersShrinkAlikeWhenTheAreaIsTooSmall) {
    struct Case {
        Rect area;
        ImageBorder border;
        Vec2 corner;  // the bottom-left corner's size
        std::size_t pieces;
    };
    // When two borders do not fit, all four shrink by one factor. At 40 wide it is 40 / 64, so 32
    // becomes 20 on both axes; at 24 high it is 24 / 32, so 32 and 16 become 24 and 12. The column
    // or row between them then has no size and is dropped, leaving 6 pieces of 9, or 4 when both
    // go.
    const Case cases[] = {
        {{0, 0, 40, 200}, {32, 32, 32, 32}, {20, 20}, 6},  // narrow: round corners, not squashed ones
        {{0, 0, 200, 24}, {32, 16, 32, 16}, {24, 12}, 6},  // low
        {{0, 0, 64, 64}, {32, 32, 32, 32}, {32, 32}, 4},   // exactly the corners
        {{0, 0, 10, 10}, {0, 0, 0, 0}, {10, 10}, 1},       // no border: one stretched piece
    };
    for (const Case& c : cases) {
        auto pieces = ImageFill::Sliced(c.area, {100, 100}, c.border, true);
        ASSERT_EQ(pieces.size(), c.pieces) << c.area.w << " x " << c.area.h;
        EXPECT_NEAR(pieces[0].rect.w, c.corner.x, 1e-4f) << c.area.w << " x " << c.area.h;
        EXPECT_NEAR(pieces[0].rect.h, c.corner.y, 1e-4f) << c.area.w << " x " << c.area.h;
        ExpectTiling(pieces, c.area, c.area.w * c.area.h);
    }
}

TEST(ImageFill, SlicedOddCases) {
    // A border wider than the sprite is cut to it, and the pieces still cover the area.
    auto cut = ImageFill::Sliced({0, 0, 300, 100}, {100, 100}, {60, 0, 60, 0}, true);
    ExpectTiling(cut, {0, 0, 300, 100}, 300 * 100);
    // The left border keeps its 60 and the right one gets the 40 that remain of the 100, so the
    // last piece starts at 0.6 of the texture.
    EXPECT_NEAR(cut.back().rect.w, 40, 1e-4f);
    EXPECT_NEAR(cut.back().uv.x, 0.6f, 1e-5f);
    // A frame only: the centre stays empty.
    auto frame = ImageFill::Sliced({0, 0, 1200, 300}, {600, 400}, {32, 32, 32, 32}, false);
    EXPECT_EQ(frame.size(), 8u);
    // The covered area is the whole less the 1136 x 236 centre, so a centre piece left in would
    // fail here as well as in the count.
    ExpectTiling(frame, {0, 0, 1200, 300}, 1200 * 300 - 1136 * 236);
    // Plain colour (no sprite size): the whole area at once; nothing for an empty area.
    auto plain = ImageFill::Sliced({0, 0, 50, 20}, {0, 0}, {8, 8, 8, 8}, true);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].rect, (Rect{0, 0, 50, 20}));
    // The width alone is zero; one missing side is enough for no pieces.
    EXPECT_TRUE(ImageFill::Sliced({0, 0, 0, 20}, {100, 100}, {8, 8, 8, 8}, true).empty());
}

TEST(ImageFill, BorderReadsFourSidesAndRefusesOthers) {
    eng::Scene scene{7};
    eng::BindContext ctx(scene, "test", false);
    ImageBorder border;
    eng::FieldCodec<ImageBorder>::Read(nlohmann::json::parse("[1, 2, 3.5, 4]"), ctx, border);
    EXPECT_EQ(border, (ImageBorder{1, 2, 3.5f, 4}));
    // Each is wrong in its own way: a side missing, a negative side, a number written as text, and
    // no array at all.
    for (const char* bad : {"[1, 2, 3]", "[1, 2, 3, -4]", "[1, 2, 3, \"4\"]", "8"})
        EXPECT_THROW(eng::FieldCodec<ImageBorder>::Read(nlohmann::json::parse(bad), ctx, border), eng::BindError)
            << bad;
}
