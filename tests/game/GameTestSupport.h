#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "tests/support/TempFolder.h"

namespace eng {
class KeyValueStore;
}

// A scene with a fresh data folder and save file in a temporary directory, and a fixed seed.
// The shipped tables are copied in unless the test writes its own.
class GameWorld {
public:
    explicit GameWorld(bool shippedTables = true, std::uint64_t seed = 7);
    ~GameWorld();

    eng::Scene& Scene() { return *_scene; }
    eng::KeyValueStore& Store();
    const std::filesystem::path& Dir() const { return _dir; }
    // data/Config/<name>.txt, written exactly as given (no line feed is added).
    void WriteTable(const std::string& name, const std::string& text);
    // Closes and reopens the save file, as a restart of the game would.
    void ReopenStore();
    // A new scene over the same folders, with every manager made afresh: the next launch.
    void Restart();

private:
    void MakeScene();

    std::uint64_t _seed;
    TempFolder _folder{"brightkeep-game"};
    std::filesystem::path _dir = _folder.Path();
    std::unique_ptr<eng::Scene> _scene;
};

// The packed game data of the build, for tests that start the real game.
std::filesystem::path BuiltDataDir();

// The real game started headless in a GameWorld's scene from the built data, as the
// executable does: settings, layers, the boot scene. Frames are 1/60 s.
class StartedGame {
public:
    enum class Data { Built, WithoutArchives };
    explicit StartedGame(GameWorld& world, Data data = Data::Built);

    bool RunUntilLoaded(double maxSeconds = 20);
    void RunSeconds(double seconds);
    void Frame();
    void PressBack();
    bool QuitRequested() const;
    // Shuts the game down and launches it again over the same save.
    void Restart();

private:
    void Boot();

    GameWorld& _world;
    Data _data;
};
