#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

// A fresh folder per test, removed afterwards: save files, logs and scripts go here.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "app";
        _path = std::filesystem::temp_directory_path() /
                ("brightkeep-" + name + "-" + std::to_string(std::random_device{}()));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(_path / name, std::ios::binary) << text;
        return _path / name;
    }

private:
    std::filesystem::path _path;
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
