/*
 * Runs one archive load at a time and hands its result to the derived class on the main thread.
 * BeginLoad starts a loader, Poll watches it each frame, and Finish gets the entries only if
 * reading succeeded; either way the callback comes last.
 */
#include "engine/assets/ArchiveService.h"

#include "engine/scene/BackgroundWork.h"

#include <spdlog/spdlog.h>

namespace eng {

namespace {
constexpr std::size_t kProblemsNamed = 3;
}

ArchiveService::ArchiveService(Scene& scene) : _scene(scene) {
    scene.AddSystem(this, Phase::Input);
    // The probe captures this object, so the destructor has to remove it.
    _workProbe = scene.Get<BackgroundWork>().Add([this] { return _loader && _loader->IsWorking(); });
}

ArchiveService::~ArchiveService() {
    _scene.RemoveSystem(this);
    if (auto* work = _scene.Find<BackgroundWork>()) work->Remove(_workProbe);
}

void ArchiveService::BeginLoad(const std::filesystem::path& zip, std::function<void()> onDone) {
    // Replacing a running loader waits for its worker to stop, and the old callback is dropped
    // uncalled.
    _loader = std::make_unique<ArchiveLoader>();
    _onDone = std::move(onDone);
    _error.clear();
    _done = false;
    _loader->Start(zip, MakeEntryWork());
}

void ArchiveService::Poll() {
    if (!_loader || !_loader->Poll()) return;
    std::vector<std::string> problems;
    if (_loader->Failed())
        problems.push_back(_loader->Error());
    else
        Finish(_loader->Entries(), problems);
    _loader->Entries().clear();
    const std::string source = _loader->Path().filename().string();
    if (!problems.empty()) _error = Summarise(source, problems);
    else spdlog::info("{} loaded", source);
    _done = true;
    // Moved out first, so the callback may itself call BeginLoad without its new callback being
    // lost.
    if (auto onDone = std::move(_onDone)) onDone();
}

std::string ArchiveService::Summarise(const std::string& source, const std::vector<std::string>& problems) {
    for (const std::string& p : problems) spdlog::error("{}: {}", source, p);
    std::string line = source + ": ";
    for (std::size_t i = 0; i < problems.size() && i < kProblemsNamed; ++i) line += (i ? "; " : "") + problems[i];
    // Five problems give three by name, then "and 2 more".
    if (problems.size() > kProblemsNamed)
        line += "; and " + std::to_string(problems.size() - kProblemsNamed) + " more";
    return line;
}

}  // namespace eng
