/*
 * Answers an impact with a count and a log line; while haptics are disabled it does neither.
 */
#include "engine/platform/LocalHaptics.h"

#include <spdlog/spdlog.h>

namespace eng {

void LocalHaptics::Impact(HapticImpact impact) {
    if (!_enabled) return;
    ++_impacts;
    const char* name = impact == HapticImpact::Light ? "light" : impact == HapticImpact::Medium ? "medium" : "heavy";
    spdlog::info("haptics: {} impact", name);
}

}  // namespace eng
