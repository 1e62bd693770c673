/*
 * Shows a gold amount that climbs from where it was placed and then fades together with its coin.
 */
#include "game/bosses/AddGoldPrompt2.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Shortcuts.h"

ENG_COMPONENT(AddGoldPrompt2)

void AddGoldPrompt2::Describe(eng::Fields<AddGoldPrompt2>& f) {
    f.Field("GoldTxt", &AddGoldPrompt2::GoldTxt);
    f.Field("GoldSr", &AddGoldPrompt2::GoldSr);
}

void AddGoldPrompt2::Init(int gold) {
    eng::Object* obj = GetObject();
    if (GoldTxt) GoldTxt->SetText("+" + std::to_string(gold));
    // The tween takes an end height, not a distance, so it is built on the present one: placed at
    // y 100, the prompt stops at 130.
    eng::DoLocalMoveY(obj, obj->LocalPosition().y + 30, 0.3f);
    if (GoldTxt) eng::DoFade(GoldTxt.Get(), 0, 1).SetDelay(0.3f);
    if (GoldSr) eng::DoFade(GoldSr.Get(), 0, 1).SetDelay(0.3f);
}
