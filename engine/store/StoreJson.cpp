#include "engine/store/StoreJson.h"

#include <spdlog/spdlog.h>

namespace eng {

void LogMalformedJson(std::string_view key, const char* what) {
    spdlog::error("save key '{}' holds malformed JSON ({}); using the default", key, what);
}

}  // namespace eng
