#include "engine/store/KeyValueStore.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/store/DamagedFile.h"

namespace eng {

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
    "int_value INTEGER, text_value TEXT) WITHOUT ROWID";
const std::vector<std::string> kColumns{"key", "kind", "int_value", "text_value"};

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
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Resets the statement when the read is done, whatever happens.
struct Row {
    sqlite3_stmt* s;
    bool found;
    Row(sqlite3_stmt* statement, std::string_view key) : s(statement) {
        Bind(s, 1, key);
        found = sqlite3_step(s) == SQLITE_ROW;
    }
    ~Row() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    std::string Kind() const { return reinterpret_cast<const char*>(sqlite3_column_text(s, 0)); }
};

}  // namespace

KeyValueStore::KeyValueStore() { OpenInMemory(); }

KeyValueStore::~KeyValueStore() { CloseDatabase(); }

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

bool KeyValueStore::Open(const std::filesystem::path& file) {
    CloseDatabase();
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
        spdlog::error("save file '{}' is not a file; progress is kept in memory only", file.string());
        OpenInMemory();
        return false;
    }
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string problem;
    OpenResult result = OpenDatabase(file.string(), problem);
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
        result = OpenDatabase(file.string(), problem);
    }
    if (result != OpenResult::Ok) {
        spdlog::error("save file '{}' cannot be used ({}); progress is kept in memory only", file.string(), problem);
        CloseDatabase();
        OpenInMemory();
        return false;
    }
    _path = file;
    return true;
}

void KeyValueStore::Close() {
    CloseDatabase();
    OpenInMemory();
}

KeyValueStore::OpenResult KeyValueStore::OpenDatabase(const std::string& name, std::string& problem) {
    int rc = sqlite3_open_v2(name.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        problem = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(_db, 2000);
    // Look before changing anything: a file that is set aside keeps its bytes.
    if (OpenResult r = CheckSchema(problem); r != OpenResult::Ok) return r;
    if ((rc = sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    // NORMAL in WAL mode: a commit survives the process being killed; only a power cut
    // may lose the last ones, and never the file's consistency.
    if ((rc = sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_exec(_db, kCreate, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if (!Prepare()) return fail(sqlite3_errcode(_db));
    return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::CheckSchema(std::string& problem) {
    int rc = SQLITE_OK;
    auto rows = [&](const char* sql, std::vector<std::string>& out) {
        sqlite3_stmt* s = nullptr;
        if ((rc = sqlite3_prepare_v2(_db, sql, -1, &s, nullptr)) != SQLITE_OK) return false;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(s, 0);
            out.push_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        sqlite3_finalize(s);
        return rc == SQLITE_DONE;
    };
    auto failed = [&] {
        problem = sqlite3_errmsg(_db);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;  // a lock is no damage
    };
    std::vector<std::string> check, tables, columns;
    if (!rows("PRAGMA quick_check", check)) return failed();
    if (check != std::vector<std::string>{"ok"}) {
        problem = "integrity check: " + (check.empty() ? std::string("no answer") : check.front());
        return OpenResult::Damaged;
    }
    if (!rows("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'", tables)) return failed();
    if (tables.empty()) return OpenResult::Ok;  // a new file
    if (tables != std::vector<std::string>{"kv"}) {
        problem = "tables of another program";
        return OpenResult::Damaged;
    }
    if (!rows("SELECT name FROM pragma_table_info('kv')", columns)) return failed();
    if (columns != kColumns) {
        problem = "unexpected columns";
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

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

void KeyValueStore::OpenInMemory() {
    _path.clear();
    std::string problem;
    if (OpenDatabase(":memory:", problem) != OpenResult::Ok) spdlog::critical("save store: {}", problem);
}

void KeyValueStore::CloseDatabase() {
    for (sqlite3_stmt** s : {&_get, &_setInt, &_setString, &_delete, &_deleteAll}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close_v2(_db);
    _db = nullptr;
    _path.clear();
}

void KeyValueStore::WarnIfInMemory() {
    if (_path.empty() && !_warnedInMemory) {
        _warnedInMemory = true;
        spdlog::warn("save store: no file is open; values last until exit");
    }
}

bool KeyValueStore::Write(sqlite3_stmt* s, std::string_view key) const {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE) return true;
    spdlog::error("save store: writing '{}' failed: {}", key, sqlite3_errmsg(_db));
    return false;
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    if (!_get) return fallback;
    Row row(_get, key);
    if (!row.found) return fallback;
    if (row.Kind() != "int") {
        if (_kindWarnings.emplace(key).second) spdlog::warn("save key '{}' holds a string, read as an int", key);
        return fallback;
    }
    return static_cast<int>(sqlite3_column_int64(row.s, 1));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    if (!_setInt) return;
    WarnIfInMemory();
    Bind(_setInt, 1, key);
    sqlite3_bind_int64(_setInt, 2, value);
    Write(_setInt, key);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    if (!_get) return std::string(fallback);
    Row row(_get, key);
    if (!row.found) return std::string(fallback);
    if (row.Kind() != "string") {
        if (_kindWarnings.emplace(key).second) spdlog::warn("save key '{}' holds an int, read as a string", key);
        return std::string(fallback);
    }
    const unsigned char* text = sqlite3_column_text(row.s, 2);
    int size = sqlite3_column_bytes(row.s, 2);
    return text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (!_setString) return;
    WarnIfInMemory();
    Bind(_setString, 1, key);
    Bind(_setString, 2, value);
    Write(_setString, key);
}

bool KeyValueStore::Has(std::string_view key) const {
    if (!_get) return false;
    return Row(_get, key).found;
}

void KeyValueStore::Delete(std::string_view key) {
    if (!_delete) return;
    Bind(_delete, 1, key);
    Write(_delete, key);
}

void KeyValueStore::DeleteAll() {
    if (_deleteAll) Write(_deleteAll, "*");
}

}  // namespace eng
