/*
 * Finds the largest absolute sample; an empty clip gives 0.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

namespace eng {

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace eng
