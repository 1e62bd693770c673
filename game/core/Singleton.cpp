/*
 * Guards access to the running game's scene: both checks throw std::logic_error, so a caller that
 * gets a reference can use it directly.
 */
#include "game/core/Singleton.h"

#include <stdexcept>

namespace Tarn {

eng::Scene& RunningGame() {
    eng::Scene* game = eng::Scene::Current();
    if (!game) throw std::logic_error("a game manager was asked for with no game running");
    if (!game->OnOwnThread()) throw std::logic_error("a game manager was asked for off the game's thread");
    return *game;
}

}  // namespace Tarn
