/*
 * Gives the platform tests simulated time in fixed frames and a temporary folder that lives as
 * long as its object.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/support/ScopedEnv.h"

namespace platform_test {

constexpr float kFrame = 1 / 60.0f;

inline void Advance(eng::Scene& scene, float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just under 18 still runs 18.
    for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) scene.Frame(kFrame);
}

// A folder of its own for one test, removed afterwards.
class FreshDir {
public:
    FreshDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id separates parallel runs, but two FreshDirs in one test would share a
        // folder, the second emptying it.
        _path = std::filesystem::temp_directory_path() /
                ("brightkeep-platform-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~FreshDir() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

using test_support::ScopedEnv;

}  // namespace platform_test
