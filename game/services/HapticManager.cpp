/*
 * Hands vibration requests to the platform's haptics object, whose address Init takes from the
 * current scene; until Init has run, IsOn answers false and the setter and the three impacts do
 * nothing.
 */
#include "game/services/HapticManager.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "game/core/GameEnv.h"

void HapticManager::Init() { _haptics = &GameEnv::CurrentScene().Get<eng::Platform>().Haptic(); }

bool HapticManager::IsOn() const { return _haptics && _haptics->Enabled(); }
void HapticManager::SetOn(bool on) {
    if (_haptics) _haptics->SetEnabled(on);
}
void HapticManager::Light() {
    if (_haptics) _haptics->Impact(eng::HapticImpact::Light);
}
void HapticManager::Medium() {
    if (_haptics) _haptics->Impact(eng::HapticImpact::Medium);
}
void HapticManager::Heavy() {
    if (_haptics) _haptics->Impact(eng::HapticImpact::Heavy);
}
