/*
 * Keeps a streak alive on a countdown: Show adds one and refills the time, FrameUpdate runs it
 * down, and Hide clears the count and ends the player's effect. Init comes first, as it sets
 * Instance and hides the banner.
 */
#include "game/screens/StartViewHeadShot2.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"

ENG_COMPONENT(StartViewHeadShot2)

void StartViewHeadShot2::Describe(eng::Fields<StartViewHeadShot2>& f) {
    f.Field("TipTxt", &StartViewHeadShot2::TipTxt);
    f.Field("TipBadge", &StartViewHeadShot2::TipBadge);
}

void StartViewHeadShot2::Init() {
    Instance.Set(this);
    Count = 0;
    GetObject()->SetActive(false);
}

void StartViewHeadShot2::Show() {
    // Off and on again, so that its appearing animation plays anew.
    GetObject()->SetActive(false);
    GetObject()->SetActive(true);
    Pop();
    _restTime = _TotalTime;
    ++Count;
    // A first head shot shows the banner without a number; the second reads "X2".
    if (TipTxt) TipTxt->SetText(Count >= 2 ? "X" + std::to_string(Count) : "");
    if (TipBadge) TipBadge->SetActive(Count >= 2);
}

// The banner's appearing: it springs up from half size.
void StartViewHeadShot2::Pop() {
    eng::Object* banner = GetObject();
    // A pop still running from the previous head shot would pull at the same scale.
    GetScene().Get<eng::TweenManager>().KillTweensOf(banner);
    banner->SetLocalScale({0.5f, 0.5f, 1});
    eng::DoScale(banner, 1, 0.25f).SetEase(eng::Ease::OutBack);
}

void StartViewHeadShot2::FrameUpdate() {
    // A hidden banner does not count down, so running out calls Hide once per streak.
    if (!GetObject()->ActiveSelf()) return;
    _restTime -= Time().DeltaTime();
    if (_restTime < 0) Hide();
}

void StartViewHeadShot2::Hide() {
    Count = 0;
    GetObject()->SetActive(false);
    if (PlayerMgr::Exists() && PlayerMgr::Instance().PlayerContrl) PlayerMgr::Instance().PlayerContrl->HideHeadShotEffect();
}
