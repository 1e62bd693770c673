#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace {

// One committed SetInt on a file store, as the game does on every gold change.
void SetIntOnFile(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-store-XXXXXX").string();
    std::filesystem::path dir = mkdtemp(pattern.data());
    {
        eng::KeyValueStore store;
        store.Open(dir / "save.db");
        int gold = 0;
        for (auto _ : state) store.SetInt("Gold", ++gold);
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(SetIntOnFile);

void GetIntOnFile(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-store-XXXXXX").string();
    std::filesystem::path dir = mkdtemp(pattern.data());
    {
        eng::KeyValueStore store;
        store.Open(dir / "save.db");
        store.SetInt("Gold", 5);
        for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Gold"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(GetIntOnFile);

}  // namespace

BENCHMARK_MAIN();
