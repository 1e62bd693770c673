#include "engine/assets/ArchiveLoader.h"

#include "engine/assets/MemoryIo.h"
#include "engine/assets/ZipDirectory.h"

#include <physfs.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace eng {

namespace {

// PhysicsFS keeps one search path for the process: loads take turns mounting, reading and
// unmounting, each under a mount point of its own.
std::mutex& PhysFsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string PhysFsError() {
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return text ? text : "unknown error";
}

struct FoundFile {
    std::string full;      // path in the search path
    std::string relative;  // path inside the archive
    std::uint64_t size = 0;
};

// The archive's files by name, sorted; names the directory leaves out are logged.
std::vector<FoundFile> FindFiles(const std::string& archive, const ZipDirectory::Listing& listing,
                                 const std::string& mountPoint) {
    for (const std::string& skipped : listing.skipped)
        spdlog::warn("archive '{}': entry {}; left out", archive, skipped);
    std::vector<FoundFile> files;
    for (const std::string& name : listing.files) {
        std::string full = mountPoint + "/" + name;
        PHYSFS_Stat st;
        if (!PHYSFS_stat(full.c_str(), &st) || st.filetype != PHYSFS_FILETYPE_REGULAR)
            throw std::runtime_error("cannot read '" + name + "' in '" + archive + "': " + PhysFsError());
        files.push_back({full, name, static_cast<std::uint64_t>(std::max<PHYSFS_sint64>(0, st.filesize))});
    }
    std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.relative < b.relative; });
    return files;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    std::string bytes(ec ? 0 : size, '\0');
    if (ec || !in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("cannot read archive '" + file.string() + "'");
    return bytes;
}

std::uint64_t Weight(std::uint64_t size) { return std::max<std::uint64_t>(size, 1); }

// More threads than this gain little on an archive of a few dozen pictures.
constexpr unsigned kMaxWorkThreads = 8;

}  // namespace

unsigned ArchiveLoader::WorkThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkThreads);
}

ArchiveLoader::~ArchiveLoader() {
    _stop = true;
    if (_worker.joinable()) _worker.join();
}

void ArchiveLoader::Start(std::filesystem::path archive, EntryWork work) {
    if (IsStarted()) throw std::logic_error("ArchiveLoader started twice");
    _path = std::move(archive);
    _work = std::move(work);
    _worker = std::thread([this] { Run(); });
}

float ArchiveLoader::Progress() const {
    std::uint64_t total = _totalWork.load();
    if (total == 0) return 0;
    return static_cast<float>(static_cast<double>(std::min(_doneWork.load(), total)) / static_cast<double>(total));
}

bool ArchiveLoader::Poll() {
    if (_done || !_finished.load()) return false;
    _worker.join();
    _error = std::move(_workerError);
    _done = true;
    return true;
}

void ArchiveLoader::Run() {
    try {
        ReadAll();
        if (_work) WorkAll();
        _totalWork = std::max<std::uint64_t>(_totalWork.load(), 1);
        _doneWork = _totalWork.load();
    } catch (const std::exception& e) {
        _workerError = e.what();
        if (_workerError.empty()) _workerError = "archive '" + _path.string() + "' failed to load";
    }
    _finished = true;
}

// Threads take the next entry in turn; the entries keep their places, so the result is the
// same however the work is shared. A failing entry stops the entries after it, not before,
// so the error reported is that of the first failing entry, as if the work ran in order.
void ArchiveLoader::WorkAll() {
    if (_entries.empty()) return;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> failedAt{_entries.size()};
    std::mutex errorMutex;
    std::string error;
    auto work = [&] {
        for (std::size_t i = next++; i < _entries.size() && i < failedAt && !_stop; i = next++) {
            std::uint64_t weight = Weight(_entries[i].bytes.size());
            try {
                _work(_entries[i]);
            } catch (const std::exception& e) {
                std::lock_guard lock(errorMutex);
                if (i < failedAt) failedAt = i, error = e.what();
                return;
            }
            AddWork(weight);
        }
    };
    const unsigned helpers = static_cast<unsigned>(std::min<std::size_t>(WorkThreads(), _entries.size())) - 1;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    if (failedAt < _entries.size()) throw std::runtime_error(error);
    if (_stop) throw std::runtime_error("stopped");
}

void ArchiveLoader::ReadAll() {
    const std::string name = _path.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(_path, ec))
        throw std::runtime_error("archive '" + name + "' not found");
    const std::string zip = ReadFile(_path);
    ZipDirectory::Listing listing;
    try {
        listing = ZipDirectory::Read(zip);
    } catch (const ZipError& e) {
        throw std::runtime_error("cannot open archive '" + name + "': " + e.what());
    }
    if (listing.files.empty()) {  // PhysicsFS refuses a zip without entries; it is just empty
        FindFiles(name, listing, "");
        _totalWork = 1;
        return;
    }

    std::lock_guard lock(PhysFsMutex());
    if (!PHYSFS_isInit() && !PHYSFS_init(nullptr))
        throw std::runtime_error("cannot start PhysicsFS: " + PhysFsError());
    static unsigned counter = 0;
    const std::string mountPoint = "/archive" + std::to_string(++counter);
    const std::string mountName = mountPoint + ".zip";  // PhysicsFS names a memory mount by this
    PHYSFS_Io* io = MemoryIo::Open(zip);
    if (!PHYSFS_mountIo(io, mountName.c_str(), mountPoint.c_str(), 1)) {
        const std::string why = PhysFsError();
        io->destroy(io);  // a failed mount leaves the stream to us
        throw std::runtime_error("cannot open archive '" + name + "': " + why);
    }
    struct Unmount {
        const std::string& n;
        ~Unmount() { PHYSFS_unmount(n.c_str()); }
    } unmount{mountName};

    std::vector<FoundFile> files = FindFiles(name, listing, mountPoint);
    std::uint64_t total = 0;
    for (auto& f : files) total += Weight(f.size);
    _totalWork = _work ? total * 2 : total;

    for (auto& f : files) {
        if (_stop) throw std::runtime_error("stopped");
        PHYSFS_File* file = PHYSFS_openRead(f.full.c_str());
        if (!file) throw std::runtime_error("cannot read '" + f.relative + "' in '" + name + "': " + PhysFsError());
        ArchiveEntry entry{f.relative, std::string(f.size, '\0')};
        std::uint64_t at = 0;
        while (at < f.size) {
            std::uint64_t chunk = std::min<std::uint64_t>(64 * 1024, f.size - at);
            PHYSFS_sint64 got = PHYSFS_readBytes(file, entry.bytes.data() + at, chunk);
            if (got <= 0) break;
            at += static_cast<std::uint64_t>(got);
            AddWork(static_cast<std::uint64_t>(got));
        }
        PHYSFS_close(file);
        if (at != f.size) throw std::runtime_error("cannot read '" + f.relative + "' in '" + name + "': truncated");
        if (f.size == 0) AddWork(1);
        _entries.push_back(std::move(entry));
    }
}

}  // namespace eng
