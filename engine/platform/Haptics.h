#pragma once

namespace eng {

enum class HapticImpact { Light, Medium, Heavy };

// Vibration on impacts, with the player's on/off switch.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Impact(HapticImpact impact) = 0;  // nothing while switched off
};

}  // namespace eng
