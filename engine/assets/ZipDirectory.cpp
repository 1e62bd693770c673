/*
 * Lists the files in a zip held in memory, without unpacking anything. Read first finds the end
 * record at the tail of the bytes, takes the position and size of the central directory from it,
 * then walks the entries one after another. Folder entries are dropped, names that Unsafe objects
 * to go to the skipped list with the reason, and the rest become the file list. Damage and
 * duplicate usable names throw ZipError, so a partial listing is not returned.
 */
#include "engine/assets/ZipDirectory.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace eng {

namespace {

constexpr std::size_t kEndRecord = 22;       // end of central directory, without its comment
constexpr std::size_t kMaxComment = 0xFFFF;
constexpr std::size_t kDirectoryEntry = 46;  // central directory header, without its names

// Zip numbers are little-endian. The bytes go through uint8_t first, since a negative char would
// otherwise spread its sign into the upper bits.
std::uint32_t Read16(std::string_view b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8;
}

std::uint32_t Read32(std::string_view b, std::size_t at) { return Read16(b, at) | Read16(b, at + 2) << 16; }

std::size_t FindEndRecord(std::string_view zip) {
    if (zip.size() < kEndRecord) throw ZipError("not a zip: too short");
    // The end record may be followed by a comment of up to 65535 bytes, so the search stops that
    // far back.
    const std::size_t lowest = zip.size() > kEndRecord + kMaxComment ? zip.size() - kEndRecord - kMaxComment : 0;
    // Starts one too high because the condition lowers the index before the body uses it; this
    // also lets index 0 be tested without unsigned wraparound.
    for (std::size_t at = zip.size() - kEndRecord + 1; at-- > lowest;)
        if (Read32(zip, at) == 0x06054b50) return at;
    throw ZipError("not a zip: no end of central directory");
}

}  // namespace

std::string ZipDirectory::Unsafe(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name.front() == '/') return "absolute name";
    if (name.find('\\') != std::string_view::npos) return "backslash in the name";
    if (name.find('\0') != std::string_view::npos) return "NUL in the name";
    std::size_t start = 0;
    // The <= matters for a trailing slash: "a/" leaves start at 2, equal to the size, and the
    // empty last part is refused.
    while (start <= name.size()) {
        std::size_t slash = std::min(name.find('/', start), name.size());
        std::string_view part = name.substr(start, slash - start);
        if (part == "..") return "'..' in the name";
        if (part.empty() || part == ".") return "empty or '.' folder in the name";
        start = slash + 1;
    }
    return "";
}

ZipDirectory::Listing ZipDirectory::Read(std::string_view zip) {
    const std::size_t end = FindEndRecord(zip);
    const std::uint32_t count = Read16(zip, end + 10);
    const std::uint32_t size = Read32(zip, end + 12);
    const std::uint32_t offset = Read32(zip, end + 16);
    if (count == 0xFFFF || offset == 0xFFFFFFFF) throw ZipError("zip64 archives are not supported");
    // Compared by subtraction after offset is known to be at most end, so large values cannot
    // wrap.
    if (offset > end || size > end - offset) throw ZipError("central directory outside the file");

    Listing listing;
    std::set<std::string, std::less<>> seen;
    std::size_t at = offset;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (end - at < kDirectoryEntry || Read32(zip, at) != 0x02014b50)
            throw ZipError("central directory entry " + std::to_string(i + 1) + " is damaged");
        const std::size_t nameLength = Read16(zip, at + 28);
        const std::size_t rest = nameLength + Read16(zip, at + 30) + Read16(zip, at + 32);
        if (end - at - kDirectoryEntry < rest)
            throw ZipError("central directory entry " + std::to_string(i + 1) + " runs past the directory");
        std::string name(zip.substr(at + kDirectoryEntry, nameLength));
        at += kDirectoryEntry + rest;
        // Must come before Unsafe, which would report the trailing slash as an empty folder.
        if (!name.empty() && name.back() == '/') continue;  // a folder
        if (std::string why = Unsafe(name); !why.empty())
            listing.skipped.push_back(name + ": " + why);
        else if (!seen.insert(name).second)  // PhysicsFS refuses the whole archive then
            throw ZipError("two entries named '" + name + "'");
        else
            listing.files.push_back(std::move(name));
    }
    return listing;
}

}  // namespace eng
