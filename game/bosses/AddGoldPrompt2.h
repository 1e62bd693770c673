#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
}  // namespace eng

// A floating "+gold" with its coin in the battle world.
class AddGoldPrompt2 : public eng::Component {
public:
    eng::Ref<eng::TextMesh> GoldTxt;
    eng::Ref<eng::SpriteRenderer> GoldSr;

    void Init(int gold);

    static void Describe(eng::Fields<AddGoldPrompt2>& f);
};
