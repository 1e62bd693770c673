/*
 * Maps the exact lower-case policy words to AnswerPolicy values, from a string or from an
 * environment variable.
 */
#include "engine/platform/AnswerPolicy.h"

#include <spdlog/spdlog.h>

#include <cstdlib>

namespace eng {

std::optional<AnswerPolicy> ParseAnswerPolicy(std::string_view text) {
    if (text == "ask") return AnswerPolicy::Ask;
    if (text == "succeed") return AnswerPolicy::Succeed;
    if (text == "fail") return AnswerPolicy::Fail;
    if (text == "cancel") return AnswerPolicy::Cancel;
    return std::nullopt;
}

AnswerPolicy AnswerPolicyFromEnv(const char* variable, AnswerPolicy fallback) {
    const char* text = std::getenv(variable);
    // An unset or empty variable falls back silently; a word such as "Ask" fails the exact match
    // and is logged first.
    if (!text || !*text) return fallback;
    if (auto policy = ParseAnswerPolicy(text)) return *policy;
    spdlog::warn("{}={} is not one of ask, succeed, fail, cancel; ignored", variable, text);
    return fallback;
}

}  // namespace eng
