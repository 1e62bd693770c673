/*
 * Moves a damaged save out of the way under an unused name, and judges from a file's first bytes
 * whether it can be a database and can be written. SetAsideDamaged settles the new name with the
 * main file, then moves the companions to names derived from it. The two header checks only read,
 * and answer true for a file they get no bytes from.
 */
#include "engine/store/DamagedFile.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace eng {

namespace {

// Local time to the second, so two calls within one second give the same text; the caller's number
// suffix tells them apart.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Taken means another name may work; Failed means that trying more names is pointless.
enum class Move { Done, Taken, Failed };

// A hard link refuses to replace an existing name, unlike rename; file systems without
// links fall back to a checked rename.
Move MoveWithoutOverwrite(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    if (std::filesystem::exists(to, ec)) return Move::Taken;
    // The link itself fails with EEXIST if the name appeared after the check above, so that gap
    // cannot cause an overwrite.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return Move::Done;
        ::unlink(to.c_str());  // keep one name only: the original stays where it was
        return Move::Failed;
    }
    if (errno == EEXIST) return Move::Taken;
    std::filesystem::rename(from, to, ec);
    return ec ? Move::Failed : Move::Done;
}

}  // namespace

std::filesystem::path SetAsideDamaged(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    const std::string base = file.string() + ".damaged-" + Stamp();
    std::filesystem::path moved;
    for (int n = 1; n < 1000 && moved.empty(); ++n) {
        std::filesystem::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
        // A log left beside the candidate holds the name this file's own log would need, so the
        // next number is tried.
        if (std::filesystem::exists(candidate.string() + "-wal", ec)) continue;
        Move m = MoveWithoutOverwrite(file, candidate);
        if (m == Move::Failed) return {};
        if (m == Move::Done) moved = candidate;
    }
    if (moved.empty()) return {};
    // SQLite finds the log by the database's name plus "-wal", so the companions must follow the
    // new name. The main file has moved by now, so a failure here is only logged.
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path from = file.string() + companion;
        if (std::filesystem::exists(from, ec) && MoveWithoutOverwrite(from, moved.string() + companion) != Move::Done)
            spdlog::error("save file: could not move '{}' aside", from.string());
    }
    return moved;
}

bool CouldBeDatabase(const std::filesystem::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    std::ifstream in(file, std::ios::binary);
    char head[sizeof kMagic] = {};
    in.read(head, sizeof head);
    // Nothing read: an empty file, or one that is absent or cannot be opened. One to fifteen bytes
    // fail the size test below.
    if (in.gcount() == 0) return true;
    return in.gcount() == sizeof head && std::string_view(head, sizeof head) == std::string_view(kMagic, sizeof kMagic);
}

bool HasWritableFormat(const std::filesystem::path& file) {
    constexpr int kWriteVersion = 18, kReadVersion = 19;  // 1 legacy journal, 2 WAL
    std::ifstream in(file, std::ios::binary);
    char head[20] = {};
    in.read(head, sizeof head);
    if (in.gcount() < static_cast<std::streamsize>(sizeof head)) return true;  // new, or no database at all
    // Both bytes must be 1 or 2: a write version of 3 with a read version of 1 gives false.
    return head[kWriteVersion] >= 1 && head[kWriteVersion] <= 2 && head[kReadVersion] >= 1 && head[kReadVersion] <= 2;
}

}  // namespace eng
