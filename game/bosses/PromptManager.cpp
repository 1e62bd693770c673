/*
 * Makes the floating prompts from four templates that Init fetches once. A Create method returns
 * null when its template, scene or parent is missing; otherwise it places a copy, starts its
 * motion and schedules its destruction. Hit-point changes and CreateAddGold2 take a position in
 * the current scene, while CreateAddGold and CreatePuzzle hang the copy under a given object.
 */
#include "game/bosses/PromptManager.h"

#include <spdlog/spdlog.h>

#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "game/bosses/AddGoldPrompt.h"
#include "game/bosses/AddGoldPrompt2.h"
#include "game/bosses/AddScorePrompt.h"
#include "game/core/ArchiveManager.h"

namespace {

constexpr float kNumberLife = 1.1f;

// Null while ArchiveManager has no instance or its templates are not loaded, so
// PromptManager::Init has to come after loading; a null stays in the member until Init runs again.
const eng::Template* Fetch(const char* name) {
    const eng::Template* tmpl = ArchiveManager::Instance ? ArchiveManager::Instance->GetTemplate(name) : nullptr;
    if (!tmpl) spdlog::error("提示模板不存在：{}", name);
    return tmpl;
}

}  // namespace

void PromptManager::Init() {
    _addScore = Fetch("AddScore");
    _addGold2 = Fetch("AddGold2");
    _puzzle = Fetch("Puzzle");
    _addGold = Fetch("AddGold");
}

eng::Object* PromptManager::CreateHpChange(eng::Vec3 pos, int score, bool isShowTag, bool isAdd) {
    eng::Scene* scene = eng::Scene::Current();
    if (!_addScore || !scene) return nullptr;
    eng::Object* obj = scene->Instantiate(*_addScore, pos);
    // Init takes the object's present position as the start of its motion, so the copy must be
    // placed first. The same holds in CreateAddGold2.
    if (auto* prompt = obj->GetComponent<AddScorePrompt>()) prompt->Init(score, isShowTag, isAdd);
    scene->Destroy(obj, kNumberLife);
    return obj;
}

eng::Object* PromptManager::CreateAddGold2(int gold, eng::Vec3 pos) {
    eng::Scene* scene = eng::Scene::Current();
    if (!_addGold2 || !scene) return nullptr;
    eng::Object* obj = scene->Instantiate(*_addGold2, pos);
    if (auto* prompt = obj->GetComponent<AddGoldPrompt2>()) prompt->Init(gold);
    scene->Destroy(obj, kNumberLife);
    return obj;
}

eng::Object* PromptManager::CreateAddGold(eng::Object* trans, int gold) {
    if (!_addGold || !trans) return nullptr;
    eng::Scene& scene = trans->GetScene();
    eng::Object* obj = scene.Instantiate(*_addGold, trans);
    if (auto* prompt = obj->GetComponent<AddGoldPrompt>()) prompt->Init(gold);
    scene.Destroy(obj, kNumberLife);
    return obj;
}

eng::Object* PromptManager::CreatePuzzle(eng::Object* trans) {
    if (!_puzzle || !trans) return nullptr;
    eng::Scene& scene = trans->GetScene();
    eng::Object* obj = scene.Instantiate(*_puzzle, trans);
    obj->SetLocalPosition({0, 270, 0});
    // Read before the tween changes it, as the size to come back to: from scale 1 the mark swells
    // to 1.3 and is back at 1 after 0.34 s.
    const eng::Vec3 rest = obj->LocalScale();
    eng::NewSequence(*obj)
        .Append(eng::DoScale(obj, rest * 1.3f, 0.17f))
        .Append(eng::DoScale(obj, rest, 0.17f));
    scene.Destroy(obj, 1.5f);
    return obj;
}
