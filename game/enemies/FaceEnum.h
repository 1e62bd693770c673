#pragma once
#include "engine/scene/FieldCodec.h"

// The face sprites of a body, indexed by these values.
enum class FaceEnum : int {
    Normal = 0,
    Hit = 1,
    Dead = 2,
    Vertigo = 3,
};

template <>
struct eng::EnumNames<FaceEnum> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<FaceEnum, const char*> kNames[] = {
        {FaceEnum::Normal, "Normal"}, {FaceEnum::Hit, "Hit"}, {FaceEnum::Dead, "Dead"}, {FaceEnum::Vertigo, "Vertigo"}};
};
