/*
 * Drives the loading bar from the archive loader's progress and shows its error text. Init must
 * run before the first Update, since it measures the full width that progress is multiplied by.
 */
#include "game/screens/LoadingView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ArchiveManager.h"

ENG_COMPONENT(LoadingView)

void LoadingView::Describe(eng::Fields<LoadingView>& f) {
    f.Field("CoverTrans", &LoadingView::CoverTrans);
    f.Field("ErrorTxt", &LoadingView::ErrorTxt);
}

void LoadingView::Init() {
    if (CoverTrans) {
        _size = CoverTrans->Size();
        // The laid-out width counts as 100%: at 400 wide, a progress of 0.25 gives 100.
        _defaultWidth = _size.x;
        CoverTrans->SetSize({0, _size.y});
    }
    if (ErrorTxt) ErrorTxt->GetObject()->SetActive(false);
    GetObject()->SetActive(true);
}

void LoadingView::Hide() { GetObject()->SetActive(false); }

void LoadingView::Update() {
    const ArchiveManager* archives = ArchiveManager::Instance;
    if (!archives) return;
    if (CoverTrans) {
        _size.x = archives->Progress() * _defaultWidth;
        CoverTrans->SetSize(_size);
    }
    // The check for a hidden text means the message is set once, not on each frame.
    if (ErrorTxt && !archives->LoadError().empty() && !ErrorTxt->GetObject()->ActiveSelf())
        ShowError(archives->LoadError());
}

void LoadingView::ShowError(const std::string& why) {
    if (!ErrorTxt) return;
    ErrorTxt->SetText("The game's data could not be loaded.\n" + why);
    ErrorTxt->GetObject()->SetActive(true);
}
