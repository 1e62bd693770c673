#pragma once
#include "game/core/Singleton.h"

namespace eng {
class Haptics;
}

// The vibration service: impacts on hits, with the player's on/off switch that the
// service itself keeps.
class HapticManager : public Tarn::Singleton<HapticManager> {
public:
    void Init();
    bool IsOn() const;
    void SetOn(bool on);
    void Light();
    void Medium();
    void Heavy();

private:
    eng::Haptics* _haptics = nullptr;
};
