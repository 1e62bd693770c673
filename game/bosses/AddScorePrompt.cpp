/*
 * Shows one hit-point change as a signed, tinted number with one of two motions. Healing and
 * tagged hits jump up and swell from nothing, while a plain hit drifts up in white and then fades.
 */
#include "game/bosses/AddScorePrompt.h"

#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Shortcuts.h"

ENG_COMPONENT(AddScorePrompt)

namespace {

constexpr eng::Color kHeal = eng::Color::FromBytes(0x58, 0xc2, 0x4a);
constexpr eng::Color kHeadShot = eng::Color::FromBytes(0xe5, 0x48, 0x4d);

}  // namespace

void AddScorePrompt::Describe(eng::Fields<AddScorePrompt>& f) { f.Field("ScoreTxt", &AddScorePrompt::ScoreTxt); }

void AddScorePrompt::Init(int score, bool isShowTag, bool isAdd) {
    if (!ScoreTxt) return;
    eng::Object* obj = GetObject();
    const eng::Vec3 start = obj->LocalPosition();
    // isAdd wins when both flags are set: the number gets a plus and the healing tint.
    if (isAdd || isShowTag) {
        // Healing and head shots pop: they are the numbers a player should not miss.
        ScoreTxt->SetText((isAdd ? "+" : "-") + std::to_string(score));
        ScoreTxt->SetTint(isAdd ? kHeal : kHeadShot);
        obj->SetLocalPosition(start + eng::Vec3{0, 85, 0});
        // The full size must be read before the scale is zeroed; read afterwards, the target would
        // be zero and the number would stay invisible.
        const eng::Vec3 full = obj->LocalScale() * 1.7f;
        obj->SetLocalScale({0, 0, 0});
        eng::DoScale(obj, full, 0.1f);
        eng::DoFade(ScoreTxt.Get(), 0, 1).SetDelay(0.3f);
        return;
    }
    ScoreTxt->SetText("-" + std::to_string(score));
    ScoreTxt->SetTint(eng::Color::White());
    obj->SetLocalPosition(start + eng::Vec3{0, 70, 0});
    // The steps run one after the other, so the fade waits for the rise. With start.y 10 the
    // number climbs from 80 to 95.
    eng::NewSequence(*obj)
        .Append(eng::DoLocalMoveY(obj, start.y + 85, 0.3f))
        .Append(eng::DoFade(ScoreTxt.Get(), 0, 1));
}
