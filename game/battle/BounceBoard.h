#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

// A wall at a screen edge: whatever flies into it with a body bounces back off it. Objects on
// the layer "BounceBoardIgnore" pass through.
class BounceBoard : public eng::Component {
public:
    enum class TypeEnum : int { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    TypeEnum Type = TypeEnum::Left;

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    static void Describe(eng::Fields<BounceBoard>& f);
};

template <>
struct eng::EnumNames<BounceBoard::TypeEnum> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<BounceBoard::TypeEnum, const char*> kNames[] = {
        {BounceBoard::TypeEnum::Top, "Top"},
        {BounceBoard::TypeEnum::Bottom, "Bottom"},
        {BounceBoard::TypeEnum::Left, "Left"},
        {BounceBoard::TypeEnum::Right, "Right"}};
};
