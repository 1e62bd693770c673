#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ArchiveLoader.h"
#include "engine/scene/Scene.h"

namespace eng {

// The common half of the template and sprite archives: one asynchronous load at a time,
// polled on the main thread in Phase::Input, and a load that fails with the problems named.
class ArchiveService : public System {
public:
    explicit ArchiveService(Scene& scene);
    ~ArchiveService() override;
    ArchiveService(const ArchiveService&) = delete;
    ArchiveService& operator=(const ArchiveService&) = delete;

    // Starts reading the zip on a worker; `onDone` runs on the main thread once it is
    // loaded or has failed. A second call replaces a load still running.
    void BeginLoad(const std::filesystem::path& zip, std::function<void()> onDone = {});
    float Progress() const { return _loader ? _loader->Progress() : 0.0f; }
    bool IsLoading() const { return _loader && !_done; }
    bool IsDone() const { return _done; }
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

    // Main thread: delivers a finished load. Called every frame by the scene.
    void Poll();
    void Run(Phase, float) override { Poll(); }

    // Logs each problem and returns one line naming the first few.
    static std::string Summarise(const std::string& source, const std::vector<std::string>& problems);

protected:
    // Worker-side work per entry; it may only touch state it owns through the capture.
    virtual ArchiveLoader::EntryWork MakeEntryWork() { return {}; }
    // Main thread, once read: takes the entries and adds the problems found.
    virtual void Finish(std::vector<ArchiveEntry>& entries, std::vector<std::string>& problems) = 0;
    Scene& GetScene() { return _scene; }

private:
    Scene& _scene;
    std::unique_ptr<ArchiveLoader> _loader;
    std::function<void()> _onDone;
    std::string _error;
    bool _done = false;
    int _workProbe = 0;
};

}  // namespace eng
