#pragma once
#include "engine/scene/Scene.h"

namespace Tarn {

// The scene of the running game, which owns its managers. Throws when no game runs, or when
// asked from another thread than the game's (its managers are made and used there alone).
eng::Scene& RunningGame();

// A manager without scene presence, made on first use. The running game's scene owns it and
// destroys it after the scene's objects, so each boot (a test, a --scene run) starts with a
// fresh one and nothing needs resetting by hand.
template <class T>
class Singleton {
public:
    static T& Instance() { return RunningGame().Get<T>(); }
    static bool Exists() {
        const eng::Scene* game = eng::Scene::Current();
        return game && game->Find<T>() != nullptr;
    }

protected:
    Singleton() = default;
};

}  // namespace Tarn
