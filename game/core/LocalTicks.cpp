/*
 * Reads the system clock and turns it into local-time ticks, so values shift with the time zone
 * and with clock changes.
 */
#include "game/core/LocalTicks.h"

#include <chrono>
#include <ctime>

namespace LocalTicks {

std::int64_t Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    // One microsecond is 10 ticks. An offset of +1 hour (3600 s) adds 36,000,000,000 ticks to the
    // UTC count.
    return kUnixEpoch + (sinceEpoch + static_cast<std::int64_t>(local.tm_gmtoff) * 1'000'000) * 10;
}

}  // namespace LocalTicks
