#pragma once
#include <vector>

#include "engine/render/Rect.h"
#include "engine/scene/FieldCodec.h"

namespace eng {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top.
// Radial360: Bottom, Right, Top, Left (the edge the sweep starts from).
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

template <>
struct EnumNames<ImageType> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<ImageType, const char*> kNames[] = {{ImageType::Simple, "Simple"},
                                                                   {ImageType::Filled, "Filled"}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<FillMethod, const char*> kNames[] = {
        {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"}};
};
template <>
struct EnumNames<FillOrigin> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<FillOrigin, const char*> kNames[] = {
        {FillOrigin::Bottom, "Bottom"}, {FillOrigin::Right, "Right"}, {FillOrigin::Top, "Top"}, {FillOrigin::Left, "Left"}};
};

// The part of an image a fill amount shows, in the image's normalised space (0,0 bottom-left,
// 1,1 top-right); texture coordinates and rectangle positions both follow from it.
struct ImageFill {
    // Horizontal and vertical fills: the shown sub-rectangle (x, y = its bottom-left corner).
    static Rect Linear(FillMethod method, FillOrigin origin, float amount);
    // Radial fill: a fan around the centre, first point the centre, then the rim in sweep
    // order; empty when nothing shows. The amount is a share of the full turn, so a quarter
    // turn is a quarter of the area.
    static std::vector<Vec2> Radial(FillOrigin origin, bool clockwise, float amount);
    // Area of a polygon given as a fan or outline (shoelace).
    static float Area(const std::vector<Vec2>& polygon);
    // The largest rectangle of the given width/height ratio centred in `area`.
    static Rect FitAspect(Rect area, float aspect);
};

}  // namespace eng
