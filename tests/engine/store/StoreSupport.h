/*
 * Gives tests a scratch directory that lasts as long as a TempDir object, plus helpers that write
 * and read whole files at paths built with its slash operator.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace storetest {

// A fresh folder for one test, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "kvstore-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

    // Files whose name starts with `prefix`, sorted.
    std::vector<std::filesystem::path> Matching(const std::string& prefix) const {
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::directory_iterator(path))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        // Directory iteration has no specified order, so sorting makes results comparable between
        // runs.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Replaces any existing content; binary mode stops newline translation.
inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace storetest
