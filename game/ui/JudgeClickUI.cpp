/*
 * Tests the current touch against the interface: first the input's own pointer check, then a
 * raycast at the pointer position, where one hit is enough.
 */
#include "game/ui/JudgeClickUI.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameEnv.h"

bool JudgeClickUI::IsClickUI() const {
    const eng::Input& input = GameEnv::CurrentScene().Get<eng::Input>();
    if (input.TouchCount() < 1 || !input.IsTouch() || !input.PointerDown()) return false;
    if (input.PointerOverUI()) return true;
    return !GameEnv::CurrentScene().Get<eng::UiSystem>().RaycastAll(input.PointerPosition()).empty();
}
