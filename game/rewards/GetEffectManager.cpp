/*
 * Makes the equipment-obtained view and the gold showers on first use and keeps them for later
 * calls. Each request looks at its reference first and creates the object again if it is empty, so
 * a failed creation is simply tried again next time.
 */
#include "game/rewards/GetEffectManager.h"

#include <spdlog/spdlog.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/core/ArchiveManager.h"
#include "game/core/UIManager.h"
#include "game/rewards/EquipmentGetView.h"

void GetEffectManager::ShowView(int type, int id, int type2, int id2) {
    if (!_view) {
        if (!UIManager::Instance) return;
        _view = UIManager::Instance->CreateView<EquipmentGetView>("EquipmentGetView");
        if (!_view) return;
    }
    _view->Show(type, id, type2, id2);
}

eng::Object* GetEffectManager::CreateGoldGetEffect(float startDelay) {
    const eng::Template* tmpl = ArchiveManager::Instance ? ArchiveManager::Instance->GetTemplate("GoldGetEffect") : nullptr;
    if (!tmpl) {
        spdlog::error("template GoldGetEffect is missing: gold arrives without its shower");
        return nullptr;
    }
    eng::Object* effect = Tarn::RunningGame().Instantiate(*tmpl);
    // The delay is written into the particle systems once, at creation, so a copy keeps its delay
    // through each Replay.
    for (auto* particles : effect->GetComponentsInChildren<eng::ParticleSystem>(true)) particles->StartDelay = startDelay;
    effect->SetActive(false);
    return effect;
}

void GetEffectManager::Replay(eng::Object* effect, eng::Vec3 pos) {
    effect->SetPosition(pos);
    // Copies are created inactive, so they must be switched on before their particles are played.
    effect->SetActive(true);
    for (auto* particles : effect->GetComponentsInChildren<eng::ParticleSystem>()) particles->Play();
}

void GetEffectManager::ShowGoldGetEffect(eng::Vec3 pos, int count) {
    if (!_goldGetEffectObj) _goldGetEffectObj = CreateGoldGetEffect(0);
    if (!_goldGetEffectObj) return;
    Replay(_goldGetEffectObj.Get(), pos);
    // Any count from 2 up adds just one more shower: 2 and 50 look the same.
    if (count < 2) return;
    if (!_goldGetEffectObj2) _goldGetEffectObj2 = CreateGoldGetEffect(0.5f);
    if (_goldGetEffectObj2) Replay(_goldGetEffectObj2.Get(), pos);
}
