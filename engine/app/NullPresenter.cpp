/*
 * Answers a screenshot request in a headless run with a logged warning and false.
 */
#include "engine/app/NullPresenter.h"

#include <spdlog/spdlog.h>

namespace eng {

bool NullPresenter::SaveScreenshot(Scene&, const std::filesystem::path& file) {
    spdlog::warn("no screenshot {}: a headless run draws nothing (use --offscreen)", file.string());
    return false;
}

}  // namespace eng
