// The brightkeep executable: the game on the engine's application loop.
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/render/RenderPresenters.h"
#include "engine/render/Showcase.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/GameBoot.h"
#include "game/core/GameDump.h"

namespace {

eng::GameHooks Hooks() {
    eng::GameHooks hooks;
    hooks.makePresenter = eng::MakeRenderPresenter;
    hooks.scenes["showcase"] = [](eng::Scene& scene) {
        if (!eng::BuildShowcase(scene)) throw std::runtime_error("the showcase data is missing or broken");
    };
    // Every equipment icon, and every worn piece on a figure, to look the art over.
    hooks.scenes["equipment"] = [](eng::Scene& scene) {
        if (!eng::BuildShowcase(scene, "EquipmentSheet.json")) throw std::runtime_error("the equipment sheet is missing or broken");
    };
    hooks.scenes["worn"] = [](eng::Scene& scene) {
        if (!eng::BuildShowcase(scene, "WornSheet.json")) throw std::runtime_error("the worn-equipment sheet is missing or broken");
    };
    hooks.scenes["duel"] = GameBoot::BootDuel;
    hooks.scenes["rewards"] = GameBoot::BootRewards;
    hooks.boot = GameBoot::BootOrThrow;
    hooks.dump = GameDump::Dump;
    hooks.autoplay = AutoplayBot::Start;
    return hooks;
}

}  // namespace

int main(int argc, char** argv) { return eng::RunApplication(argc, argv, Hooks()); }
