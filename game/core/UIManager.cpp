#include "game/core/UIManager.h"

#include <spdlog/spdlog.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/core/ArchiveManager.h"
#include "game/screens/ExitGameTipView.h"
#include "game/screens/PlayView.h"
#include "game/screens/StartView.h"

ENG_COMPONENT(UIManager)

void UIManager::Describe(eng::Fields<UIManager>& f) {
    f.Field("ContentParentTrans", &UIManager::ContentParentTrans);
    f.Field("AllCover", &UIManager::AllCover);
}

void UIManager::Init() { Instance.Set(this); }

eng::Object* UIManager::CreateViewObject(const std::string& name) {
    const eng::Template* tmpl = ArchiveManager::Instance ? ArchiveManager::Instance->GetTemplate(name) : nullptr;
    if (!tmpl) {
        spdlog::error("screen template {} is missing", name);
        return nullptr;
    }
    return GetScene().Instantiate(*tmpl, ContentParentTrans.Get());
}

// Screens made later lie above the earlier ones. The other screens join this list as they
// are built: equipment, weapon upgrade, consent and shop.
void UIManager::LoadUIComplete() {
    _startView = CreateView<StartView>("StartView");
    _playView = CreateView<PlayView>("PlayView");
    _exitGameTipView = CreateView<ExitGameTipView>("ExitGameTipView");
}

void UIManager::ShowOrHideAllCover(bool isShow) {
    if (AllCover) AllCover->SetActive(isShow);
}

bool UIManager::ShowExitGameTipView() {
    ExitGameTipView* tip = _exitGameTipView.Get();
    // Before the screens are made there is no prompt to ask with: the press is not a quit.
    if (!tip) return true;
    if (tip->IsShowing()) return false;
    tip->Show();
    return true;
}
