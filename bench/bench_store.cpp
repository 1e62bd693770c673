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
BENCHMARK(SetIntOnFile)->UseRealTime();  // the wait for the disk is not CPU time

// The same under DurableCommits, as payouts (rewards, purchases) write: each commit waits
// for the disk (synchronous=FULL), so it survives a power cut. Set against SetIntOnFile.
void SetIntOnFileDurable(benchmark::State& state) {
    FileStore file;
    auto durable = file.store.DurableCommits();
    int gold = 0;
    for (auto _ : state) file.store.SetInt("Gold", ++gold);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SetIntOnFileDurable)->UseRealTime();

// A payout as the game makes one: the durable switch on, one write, the switch off.
void PayoutOnFile(benchmark::State& state) {
    FileStore file;
    int gold = 0;
    for (auto _ : state) {
        auto durable = file.store.DurableCommits();
        file.store.SetInt("Gold", ++gold);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PayoutOnFile)->UseRealTime();

void GetIntOnFile(benchmark::State& state) {
    FileStore file;
    file.store.SetInt("Gold", 5);
    for (auto _ : state) benchmark::DoNotOptimize(file.store.GetInt("Gold"));
}
BENCHMARK(GetIntOnFile);

}  // namespace

BENCHMARK_MAIN();
