// The save store's open path: any file either opens (a fresh store in place of a damaged
// one, which is set aside), or is refused and left byte for byte as it was. An open store
// reads every row without failing and keeps what is written to it.
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace {

// A fresh folder for one input, removed with it.
struct Folder {
    std::filesystem::path path;
    Folder() {
        // Memory-backed when the machine has it: syncs to a disk would slow each run a hundredfold.
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "fuzz-store-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (spdlog::set_level(spdlog::level::off), true);
    (void)quiet;
    Folder folder;
    const std::filesystem::path file = folder.path / "save.db";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;
    {
        eng::KeyValueStore store;
        const bool opened = store.Open(file);
        if (store.Refused() && (opened || ReadBytes(file) != bytes)) __builtin_trap();
        for (const char* key : {"Level", "Gold", "WeaponData", "NewWeaponTag", "IsPlaySound"}) {
            store.GetInt(key, 1);
            store.GetString(key, "x");
            store.Has(key);
        }
        store.SetInt("Gold", 77);
        if (store.GetInt("Gold") != 77) __builtin_trap();
        if (opened) {
            store.Close();
            eng::KeyValueStore again;
            if (!again.Open(file) || again.GetInt("Gold") != 77) __builtin_trap();
        }
    }
    return 0;
}
