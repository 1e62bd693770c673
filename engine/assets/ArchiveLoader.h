#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// One file of an archive: its path inside the zip ("Enemies/EnemyArcher.json") and its bytes.
struct ArchiveEntry {
    std::string path;
    std::string bytes;
};

// Reads every file of one zip archive on a worker thread, with real progress. The result is
// handed over on the main thread by Poll(), never from the worker.
class ArchiveLoader {
public:
    // Extra work per entry done after reading (decoding, rasterising); it may consume the bytes.
    // It counts in the progress as much as reading does. Several threads run it at once, one
    // entry each, so it may touch only its entry and state it guards itself.
    using EntryWork = std::function<void(ArchiveEntry&)>;

    // Threads that share the per-entry work: the machine's cores, capped, at least one.
    static unsigned WorkThreads();

    ArchiveLoader() = default;
    ~ArchiveLoader();  // stops the worker between entries and waits for it
    ArchiveLoader(const ArchiveLoader&) = delete;
    ArchiveLoader& operator=(const ArchiveLoader&) = delete;

    void Start(std::filesystem::path archive, EntryWork work = {});
    // 0 before the start, then the share of bytes read (and worked on) so far; 1 once read.
    float Progress() const;
    // Main thread. True on the one call that sees the worker finished; IsDone() is true after it.
    bool Poll();
    bool IsStarted() const { return _worker.joinable() || _done; }
    // The worker is still reading or working; false once it has finished, delivered or not.
    bool IsWorking() const { return _worker.joinable() && !_finished; }
    bool IsDone() const { return _done; }
    bool Failed() const { return _done && !_error.empty(); }
    const std::string& Error() const { return _error; }
    const std::filesystem::path& Path() const { return _path; }
    // Every file of the archive sorted by path, once done.
    std::vector<ArchiveEntry>& Entries() { return _entries; }

private:
    void Run();
    void ReadAll();
    void WorkAll();
    void AddWork(std::uint64_t amount) { _doneWork += amount; }

    std::filesystem::path _path;
    EntryWork _work;
    std::thread _worker;
    std::atomic<bool> _finished{false};
    std::atomic<bool> _stop{false};
    std::atomic<std::uint64_t> _doneWork{0};
    std::atomic<std::uint64_t> _totalWork{0};
    std::vector<ArchiveEntry> _entries;  // the worker's until finished
    std::string _workerError;
    std::string _error;
    bool _done = false;
};

}  // namespace eng
