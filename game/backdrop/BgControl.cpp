/*
 * Switches between the three theme backdrops and the menu backdrop, and fades the cover in and
 * out. Init has to run first: it builds the backdrops, hidden, in `_bgObjList`, where slot 0 holds
 * theme 1. ConfirmBg and ShowMainBg then turn one side off and the other on, both through
 * RefreshBgObj.
 */
#include "game/backdrop/BgControl.h"

#include <spdlog/spdlog.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/ArchiveManager.h"
#include "game/core/DataManager.h"

ENG_COMPONENT(BgControl)

void BgControl::Describe(eng::Fields<BgControl>& f) {
    f.Field("CoverSr", &BgControl::CoverSr);
    f.Field("BgParentObj", &BgControl::BgParentObj);
    f.Field("BgMainObj", &BgControl::BgMainObj);
}

eng::Object* BgControl::CreateBackdrop(const std::string& name, eng::Object* parent) {
    const eng::Template* tmpl = ArchiveManager::Instance ? ArchiveManager::Instance->GetTemplate(name) : nullptr;
    if (!tmpl) {
        spdlog::error("backdrop template {} is missing", name);
        return nullptr;
    }
    return GetScene().Instantiate(*tmpl, parent);
}

void BgControl::Init() {
    Instance.Set(this);
    if (CoverSr) CoverSr->SetColor(_alphaColor);
    _bgObjList.clear();
    for (int theme = 1; theme <= 3; ++theme) {
        // A missing template still takes its slot as an empty reference; skipping it would shift
        // the later themes by one.
        eng::Object* bg = CreateBackdrop("Bg" + std::to_string(theme), BgParentObj.Get());
        if (bg) bg->SetActive(false);
        _bgObjList.emplace_back(bg);
    }
    // The menu backdrop's pictures come from the sprite archive, which the boot scene
    // cannot wait for: it is filled in here.
    if (BgMainObj && BgMainObj->ChildCount() == 0) CreateBackdrop("BgMain", BgMainObj.Get());
}

void BgControl::ConfirmBg() {
    if (BgMainObj) BgMainObj->SetActive(false);
    RefreshBgObj(DataManager::Instance().GetCurThemeIndex());
}

// Index 2 shows slot 1 and hides the rest; 0 matches no slot and so hides all themes, which
// ShowMainBg relies on.
void BgControl::RefreshBgObj(int index) {
    for (std::size_t i = 0; i < _bgObjList.size(); ++i)
        if (eng::Object* bg = _bgObjList[i].Get()) bg->SetActive(static_cast<int>(i) + 1 == index);
}

void BgControl::ShowMainBg() {
    RefreshBgObj(0);
    if (BgMainObj) BgMainObj->SetActive(true);
}

int BgControl::ShownTheme() const {
    for (std::size_t i = 0; i < _bgObjList.size(); ++i)
        if (_bgObjList[i] && _bgObjList[i]->ActiveSelf()) return static_cast<int>(i) + 1;
    return 0;
}

void BgControl::ShowCover() {
    if (!CoverSr) return;
    // Back to fully transparent first, so the fade starts from nothing even if the cover was still
    // partly visible.
    CoverSr->SetColor(_alphaColor);
    eng::DoFade(CoverSr.Get(), 1, 0.5f);
}

void BgControl::HideCover() {
    if (CoverSr) eng::DoFade(CoverSr.Get(), 0, 0.5f);
}
