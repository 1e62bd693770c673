// A headless game run that keeps changing gold and level through the game's own data
// manager, printing each pair once both commits have returned. The kill -9 test kills it at
// random moments and reads the save back.
#include <unistd.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/core/DataManager.h"
#include "game/core/GameBoot.h"
#include "game/core/GameDump.h"
#include "game/core/GameManager.h"

namespace {

class SaveChurn : public eng::Component {
public:
    static constexpr int kChangesPerFrame = 4;

    void Update() override {
        if (!GameManager::Instance || !GameManager::Instance->IsLoaded()) return;
        DataManager& data = DataManager::Instance();
        for (int i = 0; i < kChangesPerFrame; ++i) {
            data.ChangeGold(1);
            data.ChangeLevel();
            // One write of a short line: a pipe takes it whole or not at all.
            const std::string line = std::to_string(data.Gold()) + " " + std::to_string(data.Level()) + "\n";
            if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    eng::GameHooks hooks;
    hooks.boot = [](eng::Scene& scene) {
        if (!GameBoot::Boot(scene)) _exit(4);
        scene.CreateObject("SaveChurn")->AddComponent<SaveChurn>();
    };
    hooks.dump = GameDump::Dump;
    return eng::RunApplication(argc, argv, hooks);
}
