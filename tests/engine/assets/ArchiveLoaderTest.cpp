/*
 * Loads zip archives on background threads and checks what reaches the caller. Start begins the
 * work, Poll on the test's own thread reports completion once, and then Entries, Failed and Error
 * are read. Most tests write a small zip to a scratch folder first. Start also takes optional work
 * to run per entry; it runs on other threads, so what it shares with a test is guarded by a mutex
 * or is atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "engine/assets/ArchiveLoader.h"
#include "tests/engine/assets/AssetFixtures.h"

using assets_test::TempFolder;
using assets_test::WaitFor;

namespace {

// Stops on the Poll call that delivers completion, so a test must not expect another true from
// Poll afterwards. It gives up after roughly 20 seconds, the bound in WaitFor.
bool LoadNow(eng::ArchiveLoader& loader) { return WaitFor([&] { return loader.Poll(); }); }

}  // namespace

TEST(ArchiveLoader, ReadsEveryFileOfNestedFoldersWithRelativePaths) {
    TempFolder dir;
    const auto zip = dir.Path() / "t.zip";
    assets_test::WriteZip(zip, {{"Top.json", "{}"}, {"Enemies/Archer/EnemyArcher.json", "{\"a\":1}"}, {"empty.txt", ""}});
    eng::ArchiveLoader loader;
    loader.Start(zip);
    ASSERT_TRUE(LoadNow(loader));
    ASSERT_FALSE(loader.Failed()) << loader.Error();
    auto& entries = loader.Entries();
    ASSERT_EQ(entries.size(), 3u);
    // Entries come sorted by path, not in zip order. Capitals sort before small letters, so the
    // order is "Enemies/...", "Top.json", "empty.txt".
    EXPECT_EQ(entries[0].path, "Enemies/Archer/EnemyArcher.json");
    EXPECT_EQ(entries[0].bytes, "{\"a\":1}");
    EXPECT_EQ(entries[1].path, "Top.json");
    EXPECT_EQ(entries[2].bytes, "");
    EXPECT_FLOAT_EQ(loader.Progress(), 1.0f);
}

TEST(ArchiveLoader, ZipWithoutEntriesLoadsEmpty) {
    TempFolder dir;
    const auto zip = dir.Path() / "empty.zip";
    assets_test::WriteZip(zip, {});
    eng::ArchiveLoader loader;
    loader.Start(zip);
    ASSERT_TRUE(LoadNow(loader));
    EXPECT_FALSE(loader.Failed()) << loader.Error();
    EXPECT_TRUE(loader.Entries().empty());
    // With nothing to read or work on, progress must still end at 1, or a loading bar would never
    // fill.
    EXPECT_FLOAT_EQ(loader.Progress(), 1.0f);
}

TEST(ArchiveLoader, ProgressRisesFromZeroToOneAndOnlyPollDeliversCompletion) {
    TempFolder dir;
    const auto zip = dir.Path() / "t.zip";
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 4; ++i) files.emplace_back("f" + std::to_string(i), std::string(1000, 'x'));
    assets_test::WriteZip(zip, files);

    std::mutex mutex;
    std::condition_variable cv;
    // Counts permits: the work below blocks until there is one and uses it up, so the test decides
    // when an entry may finish.
    int allowed = 0;
    std::thread::id workerThread;
    eng::ArchiveLoader loader;
    EXPECT_EQ(loader.Progress(), 0.0f);
    loader.Start(zip, [&](eng::ArchiveEntry&) {
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return allowed > 0; });
        --allowed;
        workerThread = std::this_thread::get_id();
    });

    // Reading is half the work here, the per-entry work the other half.
    ASSERT_TRUE(WaitFor([&] { return loader.Progress() >= 0.5f; }));
    EXPECT_NEAR(loader.Progress(), 0.5f, 1e-4f);
    float last = loader.Progress();
    for (int i = 0; i < 4; ++i) {
        // At least one entry still lacks its permit here, so completion cannot have been reached
        // yet.
        EXPECT_FALSE(loader.Poll());
        EXPECT_FALSE(loader.IsDone());
        {
            std::lock_guard lock(mutex);
            ++allowed;
        }
        // Several workers may be waiting; all wake, but the permit count lets one through and the
        // rest wait again.
        cv.notify_all();
        // Each finished entry must raise progress, so four permits give four separate steps.
        ASSERT_TRUE(WaitFor([&] { return loader.Progress() > last; })) << "step " << i;
        last = loader.Progress();
    }
    // Progress is already full here although completion is not yet delivered; that takes the Poll
    // inside LoadNow.
    EXPECT_FLOAT_EQ(last, 1.0f);
    ASSERT_TRUE(LoadNow(loader));
    EXPECT_TRUE(loader.IsDone());
    EXPECT_FALSE(loader.Failed()) << loader.Error();
    EXPECT_NE(workerThread, std::this_thread::get_id());
    EXPECT_FALSE(loader.Poll()) << "completion is delivered once";
}

// Entries are worked on several threads at once, each exactly once, and stay in path order.
TEST(ArchiveLoader, WorkRunsOnSeveralThreadsAndKeepsTheEntriesInOrder) {
    TempFolder dir;
    const auto zip = dir.Path() / "t.zip";
    std::vector<std::pair<std::string, std::string>> files;
    // Written from 31 down to 0, so the order checked below cannot come from the zip. Adding 100
    // keeps the numbers at three digits, which makes text order match number order: e100 to e131.
    for (int i = 31; i >= 0; --i) files.emplace_back("e" + std::to_string(100 + i), std::to_string(i));
    assets_test::WriteZip(zip, files);

    // Two threads at once are enough as proof; with a single work thread the target falls to 1,
    // and the test still holds.
    const int together = std::min(2u, eng::ArchiveLoader::WorkThreads());
    std::mutex mutex;
    std::condition_variable cv;
    int inside = 0, mostInside = 0;
    std::set<std::thread::id> threads;
    eng::ArchiveLoader loader;
    loader.Start(zip, [&](eng::ArchiveEntry& entry) {
        std::unique_lock lock(mutex);
        threads.insert(std::this_thread::get_id());
        // Raises the count of threads inside the callback first, then keeps the highest count
        // seen.
        mostInside = std::max(mostInside, ++inside);
        cv.notify_all();
        // Hold the first entries until enough threads are in at once; a lone worker times out.
        cv.wait_for(lock, std::chrono::seconds(5), [&] { return mostInside >= together; });
        --inside;
        // The mark shows that changes made by the work are kept, and a second pass over an entry
        // would leave "!!".
        entry.bytes += "!";
    });
    ASSERT_TRUE(LoadNow(loader));
    ASSERT_FALSE(loader.Failed()) << loader.Error();
    EXPECT_EQ(mostInside, together);
    EXPECT_GE(int(threads.size()), together);
    const auto& entries = loader.Entries();
    ASSERT_EQ(entries.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(entries[i].path, "e" + std::to_string(100 + i));
        EXPECT_EQ(entries[i].bytes, std::to_string(i) + "!") << "worked once: " << entries[i].path;
    }
    EXPECT_FLOAT_EQ(loader.Progress(), 1.0f);
}

// However the threads meet the entries, the error is that of the first failing one in order.
TEST(ArchiveLoader, FailingWorkReportsTheFirstFailingEntry) {
    TempFolder dir;
    const auto zip = dir.Path() / "t.zip";
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 8; ++i) files.emplace_back("f" + std::to_string(i), "x");
    assets_test::WriteZip(zip, files);

    std::atomic<bool> laterFailed{false};
    eng::ArchiveLoader loader;
    loader.Start(zip, [&](eng::ArchiveEntry& entry) {
        if (entry.path == "f5") {
            laterFailed = true;
            throw std::runtime_error("bad f5");
        }
        if (entry.path == "f2") {
            // With company, let f5 fail first.
            if (eng::ArchiveLoader::WorkThreads() > 1) WaitFor([&] { return laterFailed.load(); });
            throw std::runtime_error("bad f2");
        }
    });
    ASSERT_TRUE(LoadNow(loader));
    EXPECT_TRUE(loader.Failed());
    // f5 failed earlier in time, but f2 comes first in path order, so the reported error does not
    // depend on thread timing.
    EXPECT_EQ(loader.Error(), "bad f2");
}

TEST(ArchiveLoader, ArchiveThatCannotBeOpenedFailsNamingTheFile) {
    TempFolder dir;
    const auto notZip = dir.Write("broken.zip", "this is not a zip file at all");
    const struct {
        std::filesystem::path file;
        const char* says;
    } cases[] = {{dir.Path() / "missing.zip", "not found"}, {notZip, "cannot open"}};
    // A fresh loader per case, so no state from the previous failure can satisfy the checks.
    for (auto& c : cases) {
        eng::ArchiveLoader loader;
        loader.Start(c.file);
        ASSERT_TRUE(LoadNow(loader)) << c.file;
        EXPECT_TRUE(loader.Failed());
        EXPECT_NE(loader.Error().find(c.file.string()), std::string::npos) << loader.Error();
        EXPECT_NE(loader.Error().find(c.says), std::string::npos) << loader.Error();
        EXPECT_TRUE(loader.Entries().empty());
    }
}

TEST(ArchiveLoader, EntriesWithUnsafeNamesAreLeftOutAndTheRestLoads) {
    TempFolder dir;
    const auto zip = dir.Path() / "t.zip";
    // One absolute path and one that climbs out with ".."; both are dropped without making the
    // load fail, and the other two arrive in path order.
    assets_test::WriteZip(zip, {{"/etc/Evil.json", "{}"}, {"../Up.json", "{}"}, {"Good.json", "{\"a\":1}"},
                                {"Sub/Two.json", "2"}});
    eng::ArchiveLoader loader;
    loader.Start(zip);
    ASSERT_TRUE(LoadNow(loader));
    ASSERT_FALSE(loader.Failed()) << loader.Error();
    auto& entries = loader.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "Good.json");
    EXPECT_EQ(entries[0].bytes, "{\"a\":1}");
    EXPECT_EQ(entries[1].path, "Sub/Two.json");
}

TEST(ArchiveLoader, ArchiveOfOnlyUnsafeNamesLoadsEmpty) {
    TempFolder dir;
    const auto zip = dir.Path() / "t.zip";
    assets_test::WriteZip(zip, {{"/abs.json", "{}"}});
    eng::ArchiveLoader loader;
    loader.Start(zip);
    ASSERT_TRUE(LoadNow(loader));
    // Dropping the last remaining entry is not an error either: the result is the same as for a
    // zip without entries.
    EXPECT_FALSE(loader.Failed()) << loader.Error();
    EXPECT_TRUE(loader.Entries().empty());
}

// The build packs data/templates and data/sprites; what is inside must be relative.
TEST(ArchiveLoader, PackedDataArchivesHoldRelativePaths) {
    // The packed archives come from a build, so without this variable the test is skipped rather
    // than failed.
    const char* data = std::getenv("BRIGHTKEEP_DATA");
    if (!data) GTEST_SKIP() << "BRIGHTKEEP_DATA is not set";
    for (const char* name : {"templates.zip", "sprites.zip"}) {
        eng::ArchiveLoader loader;
        loader.Start(std::filesystem::path(data) / name);
        ASSERT_TRUE(LoadNow(loader));
        ASSERT_FALSE(loader.Failed()) << loader.Error();
        for (auto& e : loader.Entries()) {
            EXPECT_NE(e.path.front(), '/') << e.path;
            EXPECT_EQ(e.path.find(".."), std::string::npos) << e.path;
            // A "data/" inside a path would mean the folders were packed from above, and paths
            // relative to them would no longer match.
            EXPECT_EQ(e.path.find("data/"), std::string::npos) << e.path;
        }
    }
}
