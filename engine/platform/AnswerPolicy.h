#pragma once
#include <optional>
#include <string_view>

namespace eng {

// Who answers an ad or a purchase dialog: a person (Ask: the placeholder is shown and waits)
// or a script (headless runs and tests), which always watches to the end, fails or cancels.
enum class AnswerPolicy { Ask, Succeed, Fail, Cancel };

// "ask", "succeed", "fail", "cancel"; nothing for any other text.
std::optional<AnswerPolicy> ParseAnswerPolicy(std::string_view text);
// The policy named by an environment variable (BRIGHTKEEP_ADS=succeed), else `fallback`.
AnswerPolicy AnswerPolicyFromEnv(const char* variable, AnswerPolicy fallback);

}  // namespace eng
