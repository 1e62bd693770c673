#pragma once
#include <cstdint>

// Moments kept across runs: 100-nanosecond ticks since 1 January of year 1, local time.
namespace LocalTicks {

constexpr std::int64_t kPerSecond = 10'000'000;
constexpr std::int64_t kUnixEpoch = 621'355'968'000'000'000;  // 1970-01-01 00:00

std::int64_t Now();

}  // namespace LocalTicks
