#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/PendingWrites.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The player's saved values: integers and strings by key, in one SQLite file. Every Set is
// committed before it returns (WAL, autocommit), so a killed process keeps all it wrote.
// Until Open succeeds the values live in memory only.
//
// The game reaches the application's store through SaveStore(scene); tests and tools may
// own one of their own.
class KeyValueStore {
public:
    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens the file, making its folder when missing. A save of ours that is damaged is renamed
    // beside itself (never deleted) and a fresh store takes its place. A file that is no save
    // (text, another program's database) is refused and left as it is: Refused() tells.
    // Returns false when no file could be used; the values then live in memory only.
    bool Open(const std::filesystem::path& file);
    void Close();  // back to memory only
    const std::filesystem::path& Path() const { return _path; }  // empty while in memory
    bool IsOnDisk() const { return !_path.empty(); }
    bool Refused() const { return _refused; }

    // A saved value that cannot be read as asked (the other kind, a null, an integer past
    // 32 bits) is first copied aside with KeepDamaged and logged; it then reads as the
    // fallback, or clamped to 32 bits for a too large integer.
    int GetInt(std::string_view key, int fallback = 0);
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view fallback = "");
    void SetString(std::string_view key, std::string_view value);
    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void DeleteAll();

    // Copies the key's saved row as it is to the first free "<key>.damaged", "<key>.damaged.2"...
    // (or finds the copy made before), so a reader that rebuilds the value never loses the
    // original. Returns the copy's key, or empty when there is nothing to copy or it failed.
    std::string KeepDamaged(std::string_view key);

    // Writes the file refuses (locked by another program, disk full) are kept in memory,
    // newest per key, read back from there, and retried here; Close retries a last time and
    // logs what is lost. Returns true when nothing is left pending.
    bool RetryPendingWrites();
    bool HasPendingWrites() const { return !_pending.Empty(); }

    // While one is alive, every commit reaches the disk before it returns (synchronous=FULL),
    // so payouts (rewards, purchases) survive a power cut and not only a killed process.
    class Durable {
    public:
        explicit Durable(KeyValueStore& store);
        ~Durable();
        Durable(const Durable&) = delete;
        Durable& operator=(const Durable&) = delete;

    private:
        KeyValueStore& _store;
    };
    [[nodiscard]] Durable DurableCommits() { return Durable(*this); }

    // BRIGHTKEEP_SAVE, else $XDG_DATA_HOME/brightkeep/save.db, else ~/.local/share/brightkeep/save.db.
    static std::filesystem::path DefaultPath();
    // The --save option when given, else DefaultPath().
    static std::filesystem::path ResolvePath(std::string_view saveOption);

private:
    enum class OpenResult { Ok, Damaged, Foreign, Failed };
    struct SavedRow;
    OpenResult OpenDatabase(const std::string& name, std::string& problem);
    OpenResult CheckSchema(std::string& problem);
    bool IsEmptyFile() const;
    bool Prepare();
    void OpenInMemory();
    void CloseDatabase();
    void Refuse(const std::filesystem::path& file, const std::string& problem);
    bool Commit(std::string_view key, const std::optional<PendingWrites::Value>& value);
    bool Holds(std::string_view key, const std::optional<PendingWrites::Value>& value) const;
    bool WriteNow(std::string_view key, const std::optional<PendingWrites::Value>& value);
    void WarnIfInMemory();
    void SetSynchronous(bool full);
    SavedRow ReadRow(std::string_view key) const;
    void ReportDamaged(std::string_view key, const char* what);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _setInt = nullptr;
    sqlite3_stmt* _setString = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::filesystem::path _path;
    bool _refused = false;
    bool _warnedInMemory = false;
    int _durable = 0;
    PendingWrites _pending;
    std::set<std::string, std::less<>> _damagedReported;
};

}  // namespace eng
