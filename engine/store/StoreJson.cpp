/*
 * Preserves an unreadable record, then logs the parser's message with the copy's key.
 */
#include "engine/store/StoreJson.h"

#include <spdlog/spdlog.h>

namespace eng {

void ReportMalformedJson(KeyValueStore& store, std::string_view key, const char* what) {
    // Copied before the caller can save its default over the original.
    std::string copy = store.KeepDamaged(key);
    spdlog::error("save key '{}' holds malformed JSON ({}); kept as '{}', using the default", key, what, copy);
}

}  // namespace eng
