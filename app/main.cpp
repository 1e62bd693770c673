// The brightkeep executable: the game on the engine's application loop.
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPresenters.h"
#include "engine/render/Showcase.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace {

// A stand-in start until the game boots here: logs what the pointer and the back key do,
// and quits on the back key as the game will.
class PointerLog : public eng::Component {
public:
    void Start() override { spdlog::info("场景已启动"); }
    void Update() override {
        const eng::Input& input = GetScene().Get<eng::Input>();
        if (input.PointerDown()) spdlog::info("pointer down at {}, {}", input.PointerPosition().x, input.PointerPosition().y);
        if (input.PointerUp()) {
            ++_releases;
            spdlog::info("pointer up at {}, {}", input.PointerPosition().x, input.PointerPosition().y);
        }
        if (input.BackDown()) eng::Application::RequestQuit();
    }
    int Releases() const { return _releases; }

private:
    int _releases = 0;
};

eng::GameHooks Hooks() {
    eng::GameHooks hooks;
    hooks.makePresenter = eng::MakeRenderPresenter;
    hooks.scenes["showcase"] = [](eng::Scene& scene) {
        if (!eng::BuildShowcase(scene)) throw std::runtime_error("the showcase data is missing or broken");
    };
    hooks.boot = [](eng::Scene& scene) {
        eng::Object* world = scene.CreateObject("World");
        // Placed by the seed, so that dumps show whether two runs drew the same numbers.
        scene.CreateObject("Marker", world)->SetLocalPosition({scene.Rng().Range(-500.0f, 500.0f), 0, 0});
        world->AddComponent<PointerLog>();
    };
    hooks.dump = [](eng::Scene& scene) {
        eng::Object* world = scene.Find("World");
        return nlohmann::json{{"releases", world->GetComponent<PointerLog>()->Releases()},
                              {"marker", world->Find("Marker")->LocalPosition().x}};
    };
    return hooks;
}

}  // namespace

int main(int argc, char** argv) { return eng::RunApplication(argc, argv, Hooks()); }
