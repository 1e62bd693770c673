/*
 * Shows a warning strip while the store cannot put progress on disk. Create builds a canvas with a
 * hidden strip and its label once, and Update then asks the store for its state and switches the
 * strip on or off. Shown and Message read back from those same objects, so they hold no state of
 * their own.
 */
#include "engine/app/SaveNotice.h"

#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

const Color kWarning{0.55f, 0.16f, 0.12f, 0.92f};

}  // namespace

SaveNotice* SaveNotice::Create(Scene& scene, KeyValueStore& store) {
    scene.Get<UiSystem>();
    Object* root = scene.CreateObject("SaveNotice");
    root->AddComponent<Canvas>()->SortingOrder = kSortingOrder;
    auto* notice = root->AddComponent<SaveNotice>();
    // Update uses the store and the strip without a null check, so both must be set before the
    // first one runs.
    notice->_store = &store;
    notice->Build();
    return notice;
}

void SaveNotice::Build() {
    _strip = GetScene().CreateObject("Strip", GetObject());
    auto* rt = _strip->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 64});
    rt->SetAnchoredPosition({0, 0});
    auto* shade = _strip->AddComponent<Image>();
    shade->SetColor(kWarning);
    shade->SetRaycastTarget(false);  // a notice, never in the way of a press

    Object* label = GetScene().CreateObject("Label", _strip);
    auto* lrt = label->AddComponent<RectTransform>();
    lrt->SetAnchors({0, 0}, {1, 1});
    lrt->SetSizeDelta({0, 0});
    lrt->SetAnchoredPosition({0, 0});  // else it keeps its transform's place, the strip's top edge
    _label = label->AddComponent<Text>();
    _label->FontSize = 30;
    _label->Alignment = TextAnchor::MiddleCenter;
    _label->Rich = false;
    _label->SetRaycastTarget(false);
    _strip->SetActive(false);
}

void SaveNotice::Update() {
    const bool pending = _store->HasPendingWrites();
    // Either state shows the strip; when both hold, the text about pending writes wins.
    const bool show = pending || !_store->IsOnDisk();
    if (show)
        _label->SetText(pending ? "Progress cannot be saved right now: the save file is busy. Retrying..."
                                : "Progress cannot be saved: no save file could be opened.");
    _strip->SetActive(show);
}

bool SaveNotice::Shown() const { return _strip->ActiveSelf(); }

// The text is set only while the strip shows, so a hidden notice still returns its last message.
const std::string& SaveNotice::Message() const { return _label->GetText(); }

}  // namespace eng
