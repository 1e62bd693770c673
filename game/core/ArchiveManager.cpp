/*
 * Loads two archives one after the other in a coroutine and answers lookups from them. Init
 * publishes the instance and starts LoadArchives, which waits for the templates, then the sprites,
 * and then emits LoadingComplete. Progress reads the Abcr and LoadCount that the coroutine
 * updates. Lookups return null until their own archive is in, so templates can be used before
 * sprites.
 */
#include "game/core/ArchiveManager.h"

#include <spdlog/spdlog.h>

#include <chrono>

#include "engine/app/Application.h"
#include "engine/assets/AppPaths.h"
#include "engine/assets/SpriteArchive.h"
#include "engine/assets/TemplateArchive.h"
#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(ArchiveManager)

void ArchiveManager::Describe(eng::Fields<ArchiveManager>& f) {
    f.Field("TemplateArchiveName", &ArchiveManager::TemplateArchiveName);
    f.Field("SpriteArchiveName", &ArchiveManager::SpriteArchiveName);
}

void ArchiveManager::Init() {
    Instance.Set(this);
    StartRoutine(LoadArchives());
}

float ArchiveManager::Progress() const {
    if (!Abcr) return 0;
    const float current = Abcr->IsDone() ? 1.0f : Abcr->Progress();
    // Each archive is worth half the bar: templates at 40% give 0.2, sprites at 40% give 0.5 + 0.2
    // = 0.7.
    return static_cast<float>(LoadCount) * 0.5f + current * 0.5f;
}

// Does more than ask: a failure is also stored for LoadError, logged and reported as fatal. True
// tells the coroutine to stop.
bool ArchiveManager::Failed(const eng::ArchiveService& request) {
    if (!request.Failed()) return false;
    // The player sees this on the loading screen rather than a bar that never fills.
    _loadError = request.Error();
    spdlog::error("资源包加载失败: {}", _loadError);
    eng::Application::ReportFatal("the game's data could not be loaded: " + _loadError);
    return true;
}

eng::Routine ArchiveManager::LoadArchives() {
    const auto basePath = GetScene().Get<eng::AppPaths>().dataDir;
    const auto started = std::chrono::steady_clock::now();
    LoadCount = 0;

    auto& templates = GetScene().Get<eng::TemplateArchive>();
    Abcr = &templates;
    // The loading bar goes on screen first; everything else loads behind it.
    co_await eng::NextFrame();
    templates.BeginLoad(basePath / TemplateArchiveName);
    co_await eng::WaitUntil([&templates] { return templates.IsDone(); });
    // Leaving here skips both the flag and LoadingComplete, so lookups keep returning null and
    // listeners are not called.
    if (Failed(templates)) co_return;
    _prefabAb = true;
    // No co_await may come between this and the switch of Abcr to the sprites. Progress would
    // count the finished templates twice and show a full bar halfway.
    LoadCount = 1;

    auto& sprites = GetScene().Get<eng::SpriteArchive>();
    Abcr = &sprites;
    sprites.BeginLoad(basePath / SpriteArchiveName);
    co_await eng::WaitUntil([&sprites] { return sprites.IsDone(); });
    if (Failed(sprites)) co_return;
    _spriteAb = true;

    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    spdlog::info("AB包加载完成:{}", ms.count());
    LoadingComplete.Emit();
}

const eng::Template* ArchiveManager::GetTemplate(const std::string& nameStr) const {
    if (!_prefabAb) return nullptr;
    return GetScene().Get<eng::TemplateArchive>().Find(nameStr);
}

const eng::Sprite* ArchiveManager::GetSprite(const std::string& typeStr, const std::string& numStr) const {
    if (!_spriteAb) return nullptr;
    // The key is both parts joined with nothing between them: "Axe" and "3" look up "Axe3".
    return GetScene().Get<eng::SpriteArchive>().Find(typeStr + numStr);
}
