/*
 * Stores integers and strings by key in one SQLite table, and falls back to an in-memory database
 * when the file cannot be used. Open examines the file before changing it, then sets up the
 * journal, the table and the prepared statements. Reads look at the held back writes in _pending
 * first and at the table second. Writes go through Commit, which skips what the file already holds
 * and puts a failed write into _pending, where RetryPendingWrites picks it up. CloseDatabase gives
 * those writes a last try, so it must run before another database is opened.
 */
#include "engine/store/KeyValueStore.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/store/DamagedFile.h"

namespace eng {

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
    "int_value INTEGER, text_value TEXT) WITHOUT ROWID";
// CheckSchema compares this list with the table's columns in order, so it must match kCreate name
// for name.
const std::vector<std::string> kColumns{"key", "kind", "int_value", "text_value"};
// Waiting on a lock would stall the frame: a refused write is kept and retried instead.
constexpr int kWriteWaitMs = 0;
// Opening and closing can afford a pause that a write during a frame cannot.
constexpr int kOpenAndCloseWaitMs = 2000;

// The low byte is the primary result code, so extended codes are sorted with their family:
// SQLITE_BUSY_SNAPSHOT, 517, gives 5, which is SQLITE_BUSY.
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL: return false;  // the file is fine; this run cannot use it
        default: return true;
    }
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void Bind(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    // The length is asked for after the text, so it counts the bytes of that UTF-8 form, and a
    // zero byte inside the text does not cut it short.
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(s, column)) : std::string();
}

// Runs a statement to its end; false (with the statement finalized) when it fails.
bool Run(sqlite3* db, const char* sql, std::string_view a, std::string_view b, bool* gotRow = nullptr) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return false;
    Bind(s, 1, a);
    Bind(s, 2, b);
    // One step is enough: an INSERT finishes in it, and for a SELECT the caller only asks whether
    // there is a first row.
    int rc = sqlite3_step(s);
    if (gotRow) *gotRow = rc == SQLITE_ROW;
    sqlite3_finalize(s);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

}  // namespace

// One saved row as the file holds it, whatever wrote it.
struct KeyValueStore::SavedRow {
    bool found = false;
    std::string kind;  // empty when null
    // Taken from the type of the stored cell, not from `kind`. The two can disagree, and the
    // readers compare them.
    bool hasInt = false;
    std::int64_t intValue = 0;
    bool hasText = false;
    std::string text;
};

// The store works before Open is called; values then last only as long as this database.
KeyValueStore::KeyValueStore() { OpenInMemory(); }

KeyValueStore::~KeyValueStore() { CloseDatabase(); }

// The save variable wins, then an absolute XDG path, then the home directory, then the current
// one. With HOME=/home/u and no XDG path, the data directory is /home/u/.local/share.
std::filesystem::path KeyValueStore::DefaultPath() {
    if (std::string save = Env("BRIGHTKEEP_SAVE"); !save.empty()) return save;
    std::filesystem::path data = Env("XDG_DATA_HOME");
    if (data.empty() || data.is_relative()) {  // a relative XDG path is to be ignored
        std::string home = Env("HOME");
        data = std::filesystem::path(home.empty() ? "." : home) / ".local" / "share";
    }
    return data / "brightkeep" / "save.db";
}

std::filesystem::path KeyValueStore::ResolvePath(std::string_view saveOption) {
    return saveOption.empty() ? DefaultPath() : std::filesystem::path(saveOption);
}

// True only when the file itself is in use. Every false return has switched to the in-memory store
// first, so the caller can go on reading and writing.
bool KeyValueStore::Open(const std::filesystem::path& file) {
    CloseDatabase();
    _refused = false;
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
        spdlog::error("save file '{}' is not a file; progress is kept in memory only", file.string());
        OpenInMemory();
        return false;
    }
    if (std::filesystem::exists(file, ec) && !CouldBeDatabase(file)) {
        Refuse(file, "not a database");
        return false;
    }
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string problem;
    OpenResult result = OpenDatabase(file.string(), problem);
    // A healthy database of another program is neither moved nor written to, unlike a damaged one.
    if (result == OpenResult::Foreign) {
        Refuse(file, problem);
        return false;
    }
    // IsDamage counts a file that cannot be opened as damaged. If none exists, say because its
    // directory could not be created, there is nothing to set aside.
    if (result == OpenResult::Damaged && !std::filesystem::exists(file, ec)) result = OpenResult::Failed;
    if (result == OpenResult::Damaged) {
        // Moved while still open: closing a file that is no database deletes its journal.
        std::filesystem::path aside = SetAsideDamaged(file);
        CloseDatabase();
        if (aside.empty()) {
            spdlog::error("save file '{}' is damaged ({}) and could not be moved aside; progress is kept in memory only",
                          file.string(), problem);
            OpenInMemory();
            return false;
        }
        spdlog::error("save file '{}' is damaged ({}); moved it to '{}' and started a fresh store", file.string(),
                      problem, aside.string());
        // The name is free now, so this creates a new file. A second failure, whatever its kind,
        // ends in memory below and not in another move.
        result = OpenDatabase(file.string(), problem);
    }
    if (result != OpenResult::Ok) {
        spdlog::error("save file '{}' cannot be used ({}); progress is kept in memory only", file.string(), problem);
        CloseDatabase();
        OpenInMemory();
        return false;
    }
    // Set last, after full success: an empty _path is how WarnIfInMemory knows that nothing
    // reaches a file.
    _path = file;
    return true;
}

void KeyValueStore::Refuse(const std::filesystem::path& file, const std::string& problem) {
    spdlog::error("save file '{}' is not a save of this game ({}); it is left as it is and progress is kept in "
                  "memory only",
                  file.string(), problem);
    CloseDatabase();
    OpenInMemory();
    // Open clears this at its start, so it tells of the latest Open.
    _refused = true;
}

void KeyValueStore::Close() {
    CloseDatabase();
    OpenInMemory();
}

// A failure can leave _db open and some statements prepared. Open therefore calls CloseDatabase
// before it opens anything else.
KeyValueStore::OpenResult KeyValueStore::OpenDatabase(const std::string& name, std::string& problem) {
    int rc = sqlite3_open_v2(name.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        problem = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // Asked before the first write, since such a file would open and then refuse every change.
    // With no file of that name, as for ":memory:", the check passes.
    if (!HasWritableFormat(name)) {
        problem = "a file format version it cannot write";
        return OpenResult::Damaged;
    }
    sqlite3_busy_timeout(_db, kOpenAndCloseWaitMs);
    // Look before changing anything: a file that is set aside keeps its bytes.
    if (OpenResult r = CheckSchema(problem); r != OpenResult::Ok) return r;
    // A file made just now holds nothing to lose: setting it up (the switch to the write-ahead
    // log, the table) need not wait for the disk, which is most of a first launch's start-up.
    if (IsEmptyFile()) sqlite3_exec(_db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    // An in-memory database keeps its own journal mode without reporting an error, so both kinds
    // of store can share this path.
    if ((rc = sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_exec(_db, kCreate, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    // Ends the unsynced setup of a new file. It looks at _durable because a Durable may be alive
    // while the store is opened.
    SetSynchronous(_durable > 0);
    // Comes after the table exists: preparing a statement against a missing table fails.
    if (!Prepare()) return fail(sqlite3_errcode(_db));
    sqlite3_busy_timeout(_db, kWriteWaitMs);
    return OpenResult::Ok;
}

// A query that fails answers false, which leaves syncing on during setup.
bool KeyValueStore::IsEmptyFile() const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA page_count", -1, &s, nullptr) != SQLITE_OK) return false;
    const bool empty = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int64(s, 0) == 0;
    sqlite3_finalize(s);
    return empty;
}

// Looks for damage first and for ownership second, because the table list of a damaged file means
// little. Damaged lets Open move the file, Foreign makes it leave the file alone, and Failed, for
// instance on a lock, does neither.
KeyValueStore::OpenResult KeyValueStore::CheckSchema(std::string& problem) {
    int rc = SQLITE_OK;
    // Collects the first column of each row. `rc` is shared with `failed`, which sorts the error
    // by the code left here.
    auto rows = [&](const char* sql, std::vector<std::string>& out) {
        sqlite3_stmt* s = nullptr;
        if ((rc = sqlite3_prepare_v2(_db, sql, -1, &s, nullptr)) != SQLITE_OK) return false;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) out.push_back(ColumnText(s, 0));
        sqlite3_finalize(s);
        return rc == SQLITE_DONE;
    };
    auto failed = [&] {
        problem = sqlite3_errmsg(_db);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;  // a lock is no damage
    };
    std::vector<std::string> check, tables, columns;
    // The full check: the quick one passes cells whose damage only shows when a write
    // reaches them, and every write would then be refused. A save is a few pages.
    if (!rows("PRAGMA integrity_check", check)) return failed();
    if (check != std::vector<std::string>{"ok"}) {
        problem = "integrity check: " + (check.empty() ? std::string("no answer") : check.front());
        return OpenResult::Damaged;
    }
    if (!rows("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'", tables)) return failed();
    if (tables.empty()) return OpenResult::Ok;  // a new file
    // The list must be exactly {"kv"}: a kv table beside any other table still counts as foreign.
    if (tables != std::vector<std::string>{"kv"}) {
        problem = "tables of another program";
        return OpenResult::Foreign;
    }
    if (!rows("SELECT name FROM pragma_table_info('kv')", columns)) return failed();
    if (columns != kColumns) {
        problem = "a kv table of another shape";
        return OpenResult::Foreign;
    }
    return OpenResult::Ok;
}

// Each INSERT sets the column it does not use to NULL, so a key that changes from string to
// integer keeps no old text; Holds and the getters rely on that. If one statement fails, those
// already prepared stay in their slots for CloseDatabase to finalize.
bool KeyValueStore::Prepare() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&_get, "SELECT kind, int_value, text_value FROM kv WHERE key = ?1"},
        {&_setInt, "INSERT OR REPLACE INTO kv (key, kind, int_value, text_value) VALUES (?1, 'int', ?2, NULL)"},
        {&_setString, "INSERT OR REPLACE INTO kv (key, kind, int_value, text_value) VALUES (?1, 'string', NULL, ?2)"},
        {&_delete, "DELETE FROM kv WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM kv"},
    };
    for (auto [slot, sql] : statements)
        if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) return false;
    return true;
}

// Needs _db to be closed already, since opening overwrites the handle.
void KeyValueStore::OpenInMemory() {
    _path.clear();
    std::string problem;
    if (OpenDatabase(":memory:", problem) != OpenResult::Ok) spdlog::critical("save store: {}", problem);
}

void KeyValueStore::CloseDatabase() {
    // Must come before the statements are finalized, because the retry uses them. What still fails
    // is logged and dropped; left in _pending, it would be written into whichever database is
    // opened next.
    if (_db && !_pending.Empty()) {
        sqlite3_busy_timeout(_db, kOpenAndCloseWaitMs);  // the last chance: worth a wait
        RetryPendingWrites();
        for (auto& [key, value] : _pending.All())
            spdlog::error("save store: '{}' could not be saved before closing; this change is lost", key);
        _pending.Clear();
    }
    // Null slots are how ReadRow and WriteNow see that no store is open. Finalizing a null
    // statement does nothing, so a half-opened store can pass through here too.
    for (sqlite3_stmt** s : {&_get, &_setInt, &_setString, &_delete, &_deleteAll}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close_v2(_db);
    _db = nullptr;
    _path.clear();
    _damagedReported.clear();
}

void KeyValueStore::WarnIfInMemory() {
    if (_path.empty() && !_warnedInMemory) {
        _warnedInMemory = true;
        spdlog::warn("save store: no file is open; values last until exit");
    }
}

void KeyValueStore::SetSynchronous(bool full) {
    // NORMAL in WAL mode: a commit survives the process being killed; only a power cut may
    // lose the last ones, and never the file's consistency. FULL syncs each commit.
    if (_db) sqlite3_exec(_db, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

// Scopes may nest, and only the outermost switches the mode: going 0 to 1 sets FULL, 1 to 2 and
// back changes nothing, 1 to 0 returns to NORMAL.
KeyValueStore::Durable::Durable(KeyValueStore& store) : _store(store) {
    if (_store._durable++ == 0) _store.SetSynchronous(true);
}

KeyValueStore::Durable::~Durable() {
    if (--_store._durable == 0) _store.SetSynchronous(false);
}

bool KeyValueStore::WriteNow(std::string_view key, const std::optional<PendingWrites::Value>& value) {
    // An empty optional means delete, here and in _pending.
    sqlite3_stmt* s = _delete;
    if (value && std::holds_alternative<int>(*value)) {
        s = _setInt;
        sqlite3_bind_int64(s, 2, std::get<int>(*value));
    } else if (value) {
        s = _setString;
        Bind(s, 2, std::get<std::string>(*value));
    }
    if (!s) return false;
    Bind(s, 1, key);
    int rc = sqlite3_step(s);
    // A statement must be reset before it can be bound again, and until then it may hold its lock.
    // The result code was saved first because it decides the return value.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

// False means the write is held back, not lost: the getters already answer with the new value.
bool KeyValueStore::Commit(std::string_view key, const std::optional<PendingWrites::Value>& value) {
    if (Holds(key, value)) return true;
    if (WriteNow(key, value)) {
        // An older value still held for this key would hide the new one from reads, and a later
        // retry would write it over the new one.
        _pending.Erase(key);
        return true;
    }
    // A key that is already held has been reported, so a lock that lasts many frames logs one
    // error per key.
    if (!_pending.Find(key))
        spdlog::error("save store: writing '{}' failed ({}); kept in memory and retried", key,
                      _db ? sqlite3_errmsg(_db) : "no store");
    _pending.Put(key, value);
    return false;
}

bool KeyValueStore::RetryPendingWrites() {
    if (_pending.Empty()) return true;
    const std::size_t before = _pending.Size();
    std::vector<std::string> done;
    for (auto& [key, value] : _pending.All())
        if (WriteNow(key, value)) done.push_back(key);
    // Erased after the loop, so the container is not changed while it is being walked.
    for (auto& key : done) _pending.Erase(key);
    if (!done.empty())
        spdlog::info("save store: {} of {} held back writes are saved now", done.size(), before);
    return _pending.Empty();
}

// What the file holds already is not written again: a commit that changes nothing would
// still start the write-ahead log and sync it, and the game rewrites its equipment at every
// launch. A durable commit is always written: the same value may not be synced yet.
bool KeyValueStore::Holds(std::string_view key, const std::optional<PendingWrites::Value>& value) const {
    // A held value is newer than the file. With 5 in the file and 6 held back, setting 5 must go
    // through Commit, or the 6 would stay and be written later.
    if (_durable > 0 || _pending.Find(key)) return false;
    const SavedRow row = ReadRow(key);
    // Without a statement ReadRow finds nothing either; testing _get keeps "no store" from passing
    // for "already deleted".
    if (!value) return !row.found && _get;
    if (!row.found) return false;
    // Kind and cells must match exactly, so a row with the right number but no kind is written
    // again and thereby repaired.
    if (const int* number = std::get_if<int>(&*value))
        return row.kind == "int" && row.hasInt && !row.hasText && row.intValue == *number;
    return row.kind == "string" && row.hasText && !row.hasInt && row.text == std::get<std::string>(*value);
}

// No open store, a failed step and an absent key all come back as found == false.
KeyValueStore::SavedRow KeyValueStore::ReadRow(std::string_view key) const {
    SavedRow row;
    if (!_get) return row;
    Bind(_get, 1, key);
    if (sqlite3_step(_get) == SQLITE_ROW) {
        row.found = true;
        row.kind = ColumnText(_get, 0);
        // The type is asked for before the value: reading a cell as another type may convert it,
        // and its reported type is then undefined.
        row.hasInt = sqlite3_column_type(_get, 1) == SQLITE_INTEGER;
        row.intValue = sqlite3_column_int64(_get, 1);
        row.hasText = sqlite3_column_type(_get, 2) == SQLITE_TEXT;
        row.text = ColumnText(_get, 2);
    }
    sqlite3_reset(_get);
    sqlite3_clear_bindings(_get);
    return row;
}

void KeyValueStore::ReportDamaged(std::string_view key, const char* what) {
    // CloseDatabase empties this set, so a key can be reported again after another Open.
    if (!_damagedReported.emplace(key).second) return;  // once a run is enough
    std::string copy = KeepDamaged(key);
    spdlog::error("save key '{}' {}; {}", key, what,
                  copy.empty() ? std::string("no copy could be kept") : "kept as '" + copy + "'");
}

// Copies the row to a spare key, so the damaged content outlives the game's next write to the
// original. For "gold" the names tried are "gold.damaged", "gold.damaged.2" and so on up to ".99";
// the result is the name used, or empty.
std::string KeyValueStore::KeepDamaged(std::string_view key) {
    if (!_db || !ReadRow(key).found) return {};
    const std::string base = std::string(key) + ".damaged";
    for (int n = 1; n < 100; ++n) {
        std::string name = n == 1 ? base : base + "." + std::to_string(n);
        bool same = false;
        // IS counts two nulls as equal, which = does not: an integer row has a null text_value on
        // both sides.
        if (!Run(_db,
                 "SELECT 1 FROM kv a, kv b WHERE a.key = ?1 AND b.key = ?2 AND a.kind IS b.kind "
                 "AND a.int_value IS b.int_value AND a.text_value IS b.text_value",
                 key, name, &same))
            return {};
        if (same) return name;  // kept on an earlier start
        // This name holds a different copy, which must not be replaced.
        if (ReadRow(name).found) continue;
        if (!Run(_db,
                 "INSERT INTO kv (key, kind, int_value, text_value) "
                 "SELECT ?2, coalesce(kind, 'unknown'), int_value, text_value FROM kv WHERE key = ?1",
                 key, name))
            return {};
        return name;
    }
    return {};
}

int KeyValueStore::GetInt(std::string_view key, int fallback) {
    // A held write hides the file's row. A held deletion or a held string gives the fallback, just
    // as a saved one would.
    if (auto* pending = _pending.Find(key))
        return *pending && std::holds_alternative<int>(**pending) ? std::get<int>(**pending) : fallback;
    SavedRow row = ReadRow(key);
    if (!row.found) return fallback;
    // A missing kind is let through when the cell is an integer; a kind that names something else
    // is not.
    if (!row.hasInt || (row.kind != "int" && !row.kind.empty())) {
        ReportDamaged(key, "holds no integer; read as the default");
        return fallback;
    }
    // A saved 3000000000 reads as 2147483647. The row itself stays as it is until the key is set
    // again.
    if (row.intValue < INT_MIN || row.intValue > INT_MAX) {
        ReportDamaged(key, "holds an integer past 32 bits; read clamped");
        return row.intValue < 0 ? INT_MIN : INT_MAX;
    }
    if (row.kind.empty()) ReportDamaged(key, "has no kind; read by its integer");
    return static_cast<int>(row.intValue);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    WarnIfInMemory();
    Commit(key, value);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) {
    if (auto* pending = _pending.Find(key))
        return *pending && std::holds_alternative<std::string>(**pending) ? std::get<std::string>(**pending)
                                                                          : std::string(fallback);
    SavedRow row = ReadRow(key);
    if (!row.found) return std::string(fallback);
    // Goes by the cell's type and not by emptiness, so a saved "" is returned as "" and not as the
    // fallback.
    if (!row.hasText || (row.kind != "string" && !row.kind.empty())) {
        ReportDamaged(key, "holds no string; read as the default");
        return std::string(fallback);
    }
    if (row.kind.empty()) ReportDamaged(key, "has no kind; read by its text");
    return row.text;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    WarnIfInMemory();
    Commit(key, std::string(value));
}

bool KeyValueStore::Has(std::string_view key) const {
    // A held deletion answers false even while the file still has the row.
    if (auto* pending = _pending.Find(key)) return pending->has_value();
    return ReadRow(key).found;
}

void KeyValueStore::Delete(std::string_view key) { Commit(key, std::nullopt); }

void KeyValueStore::DeleteAll() {
    // Held writes go first, or a later retry would bring keys back after the clearing. The
    // clearing itself is not held back: if it fails, it is logged and not retried.
    _pending.Clear();
    if (!_deleteAll) return;
    int rc = sqlite3_step(_deleteAll);
    sqlite3_reset(_deleteAll);
    if (rc != SQLITE_DONE) spdlog::error("save store: clearing every key failed: {}", sqlite3_errmsg(_db));
}

}  // namespace eng
