#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file names of a zip, read from its central directory. PhysicsFS cannot list an archive
// at all once one entry has an absolute name, so the loader takes the names from here and
// only the bytes from PhysicsFS.
class ZipDirectory {
public:
    struct Listing {
        std::vector<std::string> files;    // usable names, in the archive's order
        std::vector<std::string> skipped;  // "name: why" for entries no loader should follow
    };

    // Throws ZipError when the bytes hold no readable directory, or two entries of one name.
    static Listing Read(std::string_view zip);
    // Empty when a relative name stays inside the archive, else why it does not.
    static std::string Unsafe(std::string_view name);
};

}  // namespace eng
