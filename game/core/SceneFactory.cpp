/*
 * Builds the concrete scene for an id and hands ownership to the caller.
 */
#include "game/core/SceneFactory.h"

#include <stdexcept>
#include <string>

#include "game/core/PlayScene.h"
#include "game/core/StartScene.h"

std::unique_ptr<Tarn::BaseScene> SceneFactory::Create(Tarn::EnumSceneID id) {
    switch (id) {
        case Tarn::EnumSceneID::PLAY: return std::make_unique<PlayScene>();
        case Tarn::EnumSceneID::START: return std::make_unique<StartScene>();
    }
    // Reached by any id without a case, so a new scene id needs its own case above.
    throw std::invalid_argument(std::to_string(static_cast<int>(id)) + "不存在的场景");
}
