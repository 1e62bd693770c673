#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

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

    // Opens the file, making its folder when missing. A file that is not a store of ours, or
    // is damaged, is renamed beside itself (never deleted) and a fresh store takes its place.
    // Returns false when no file could be used; the values then live in memory only.
    bool Open(const std::filesystem::path& file);
    void Close();  // back to memory only
    const std::filesystem::path& Path() const { return _path; }  // empty while in memory
    bool IsOnDisk() const { return !_path.empty(); }

    // A key saved with the other kind reads as the fallback (and is logged once).
    int GetInt(std::string_view key, int fallback = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void DeleteAll();

    // BRIGHTKEEP_SAVE, else $XDG_DATA_HOME/brightkeep/save.db, else ~/.local/share/brightkeep/save.db.
    static std::filesystem::path DefaultPath();
    // The --save option when given, else DefaultPath().
    static std::filesystem::path ResolvePath(std::string_view saveOption);

private:
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult OpenDatabase(const std::string& name, std::string& problem);
    OpenResult CheckSchema(std::string& problem);
    bool Prepare();
    void OpenInMemory();
    void CloseDatabase();
    bool Write(sqlite3_stmt* statement, std::string_view key) const;
    void WarnIfInMemory();

    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _setInt = nullptr;
    sqlite3_stmt* _setString = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::filesystem::path _path;
    bool _warnedInMemory = false;
    mutable std::set<std::string, std::less<>> _kindWarnings;
};

}  // namespace eng
