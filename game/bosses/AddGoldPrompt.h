#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// "+gold" beside the gold counter, with a coin that grows with the amount.
class AddGoldPrompt : public eng::Component {
public:
    eng::Ref<eng::Text> GoldTxt;
    eng::Ref<eng::Image> GoldImg;   // small coin
    eng::Ref<eng::Image> GoldImg2;  // middle
    eng::Ref<eng::Image> GoldImg3;  // large

    void Init(int gold);
    // The coin shown for an amount.
    eng::Image* CoinFor(int gold) const;

    static void Describe(eng::Fields<AddGoldPrompt>& f);
};
