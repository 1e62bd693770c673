#pragma once
#include <string>

#include <nlohmann/json.hpp>

struct DuelRun {
    int code = -1;
    nlohmann::json dump;
};

// The practice ground run headless with a fresh save and seed 7 for `seconds`, with its closing dump.
DuelRun RunDuel(const std::string& args, double seconds = 1);
