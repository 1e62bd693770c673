#pragma once
#include <vector>

#include "engine/render/Rect.h"
#include "engine/scene/FieldCodec.h"

namespace eng {

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top.
// Radial360: Bottom, Right, Top, Left (the edge the sweep starts from).
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

template <>
struct EnumNames<ImageType> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<ImageType, const char*> kNames[] = {{ImageType::Simple, "Simple"},
                                                                   {ImageType::Filled, "Filled"},
                                                                   {ImageType::Sliced, "Sliced"}};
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

// How far a sliced image's corners reach into the sprite, in sprite units. The corners keep
// their size when the image stretches; the edges between them stretch along the edge.
struct ImageBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const ImageBorder&) const = default;
};

template <>
struct FieldCodec<ImageBorder> {
    // [left, bottom, right, top], none negative.
    static void Read(const nlohmann::json& j, BindContext&, ImageBorder& out);
};

// One piece of a sliced image: where it goes and the part of the sprite it shows (normalised,
// from the bottom-left).
struct ImagePiece {
    Rect rect;
    Rect uv;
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
    // Up to nine pieces covering `area` edge to edge: corners at their size in units, scaled
    // down alike when `area` is too small for them, so they stay round; edges and centre
    // stretched. A border wider than the sprite is cut to the sprite.
    static std::vector<ImagePiece> Sliced(Rect area, Vec2 spriteSize, ImageBorder border, bool fillCenter);
};

}  // namespace eng
