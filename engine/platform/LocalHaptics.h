#pragma once
#include "engine/platform/Haptics.h"

namespace eng {

// A desktop has nothing to vibrate: each impact is a log line, and counted for tests.
class LocalHaptics : public Haptics {
public:
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    void Impact(HapticImpact impact) override;
    int ImpactCount() const { return _impacts; }

private:
    bool _enabled = true;
    int _impacts = 0;
};

}  // namespace eng
