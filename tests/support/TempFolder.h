#pragma once
// A fresh scratch folder, removed with everything in it when the object goes: save files,
// logs, scripts, tables and archives that a test or a benchmark writes.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TempFolder {
public:
    explicit TempFolder(const std::string& stem = "brightkeep") {
        std::random_device rd;
        _path = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // Writes `bytes` to a file below the folder, making its folders first.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path _path;
};
