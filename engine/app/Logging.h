#pragma once
#include <filesystem>
#include <string>

namespace eng {

// The process's log: every line to stderr and to a file (begun afresh each run, the previous
// run's kept as "<file>.1"), as UTF-8 text kept byte for byte. Engine and game code log through spdlog's default logger.
class Logging {
public:
    // Makes the logger the default one. A file that cannot be opened leaves stderr only,
    // and says so there.
    static void Setup(const std::filesystem::path& logFile);
    // "trace" ... "critical", "off"; unknown names leave the level as it is.
    static void SetLevel(const std::string& level);
};

}  // namespace eng
