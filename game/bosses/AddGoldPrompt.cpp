/*
 * Fills in a gold prompt and starts its motion. Init writes the amount, leaves active the one coin
 * image that CoinFor picks, then slides the object to local y 0 and fades text and coin. Removing
 * the object is left to whoever made it.
 */
#include "game/bosses/AddGoldPrompt.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENG_COMPONENT(AddGoldPrompt)

void AddGoldPrompt::Describe(eng::Fields<AddGoldPrompt>& f) {
    f.Field("GoldTxt", &AddGoldPrompt::GoldTxt);
    f.Field("GoldImg", &AddGoldPrompt::GoldImg);
    f.Field("GoldImg2", &AddGoldPrompt::GoldImg2);
    f.Field("GoldImg3", &AddGoldPrompt::GoldImg3);
}

// Amounts up to 4 take the first image, 5 to 14 the second, 15 and more the third. Init repeats
// these bounds for offset and scale, so they must change together: 10 gold gets x 27 and scale
// 1.5.
eng::Image* AddGoldPrompt::CoinFor(int gold) const {
    if (gold < 5) return GoldImg.Get();
    if (gold < 15) return GoldImg2.Get();
    return GoldImg3.Get();
}

void AddGoldPrompt::Init(int gold) {
    if (GoldTxt) GoldTxt->SetText("+" + std::to_string(gold));
    eng::Image* coin = CoinFor(gold);
    for (eng::Image* image : {GoldImg.Get(), GoldImg2.Get(), GoldImg3.Get()})
        if (image) image->GetObject()->SetActive(image == coin);
    if (coin) {
        // The coin stands left of the number and grows with the amount.
        const float x = gold < 5 ? 0 : gold < 15 ? 27 : 68;
        const float scale = gold < 5 ? 1 : gold < 15 ? 1.5f : 2;
        coin->GetObject()->SetLocalPosition({x, -15, 0});
        coin->GetObject()->SetLocalScale({scale, scale, 1});
    }
    eng::Object* obj = GetObject();
    eng::DoLocalMoveY(obj, 0, 0.3f);
    if (GoldTxt) eng::DoFade(GoldTxt.Get(), 0, 1).SetDelay(0.3f);
    if (coin) eng::DoFade(coin, 0, 1).SetDelay(0.3f);
}
