#include "game/equipment/EquipmentBase.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(EquipmentBase)

void EquipmentBase::Describe(eng::Fields<EquipmentBase>&) {}

void EquipmentBase::Start() {
    if (_hitCount == -1) SetHitCount(1, false);
}

void EquipmentBase::SetCallback(std::function<void()> callback) { _callback = std::move(callback); }

void EquipmentBase::SetCallback(std::function<void(int)> callback) { _callbackInt = std::move(callback); }

void EquipmentBase::SetCallback(std::function<void(bool)> callback) { _callbackBool = std::move(callback); }

void EquipmentBase::SetHitCount(int count, bool isPlayer) {
    _hitCount = count;
    _isPlayer = isPlayer;
}

void EquipmentBase::HitFly(eng::Vec2) {}
