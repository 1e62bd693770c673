#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace {

// A store on a file in a fresh folder, removed afterwards.
struct FileStore {
    std::filesystem::path dir;
    eng::KeyValueStore store;
    FileStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-store-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        store.Open(dir / "save.db");
    }
    ~FileStore() {
        store.Close();
        std::filesystem::remove_all(dir);
    }
};

// One committed SetInt on a file store, as the game does on every gold change.
void SetIntOnFile(benchmark::State& state) {
    FileStore file;
    int gold = 0;
    for (auto _ : state) file.store.SetInt("Gold", ++gold);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SetIntOnFile);

void GetIntOnFile(benchmark::State& state) {
    FileStore file;
    file.store.SetInt("Gold", 5);
    for (auto _ : state) benchmark::DoNotOptimize(file.store.GetInt("Gold"));
}
BENCHMARK(GetIntOnFile);

}  // namespace

BENCHMARK_MAIN();
